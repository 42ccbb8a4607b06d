#pragma once

#include <QString>

class QWidget;

namespace talvex::app {

// Topics of the user guide; each names an anchor in it.
namespace help_topic {
inline constexpr const char* kIndex = "";
inline constexpr const char* kSystemProperties = "system";
inline constexpr const char* kSizeAndScaling = "size";
inline constexpr const char* kGrid = "grid";
inline constexpr const char* kDelay = "delay";
inline constexpr const char* kBuilding = "building";
inline constexpr const char* kMeasuring = "measuring";
inline constexpr const char* kInteractions = "interactions";
inline constexpr const char* kLennardJones = "lennard-jones";
inline constexpr const char* kReactions = "reactions";
inline constexpr const char* kCommandReference = "reference";
}  // namespace help_topic

// Opens the help window (one for the whole program) at a topic of the user
// guide and brings it to the front. Returns the window for tests.
QWidget* ShowHelp(const QString& topic);

}  // namespace talvex::app
