#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog_values.h"
#include "platform/interaction_dialog_values.h"
#include "platform/object_dialog_values.h"
#include "platform/type_dialog_values.h"

namespace talvex {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// The "Enter New Value" question of a slider's value box.
struct NewValueRequest {
  double current = 0;
  double minimum = 0, maximum = 1;
  std::string units;
};

// The answer a question gets when nobody is there to answer it: the safe one.
MessageAnswer DefaultAnswer(MessageButtons buttons);

// Everything the engine asks of a person or of the window system. The desktop
// program implements it with Qt; tests and the command-line tool use headless
// implementations.
class UiHost {
 public:
  virtual ~UiHost() = default;

  virtual MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons) = 0;
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;
  // All views of the document should be redrawn.
  virtual void RequestRedraw() = 0;
  virtual void SetModified(bool modified) = 0;
  virtual std::string DocumentTitle() const = 0;
  // Dispatches at most one waiting window message; the re-entrancy point of
  // long event cascades.
  virtual void DispatchOneMessage() = 0;
  // The file a graph's data is exported to, or nothing when cancelled.
  virtual std::optional<std::string> ChooseExportFile(std::string_view defaultName) = 0;
  // A value typed within [minimum, maximum], or nothing when cancelled (as a
  // host without a person answers).
  virtual std::optional<double> AskNewValue(const NewValueRequest& /*request*/) {
    return std::nullopt;
  }
  // The world-wide dialogs: the edited values, or nothing when cancelled.
  virtual std::optional<SystemPropertiesValues> EditSystemProperties(
      const SystemPropertiesValues& /*current*/) {
    return std::nullopt;
  }
  virtual std::optional<GridValues> EditGrid(const GridValues& /*current*/) { return std::nullopt; }
  // "Draw Molecules" before molecules are drawn: the choices, or nothing.
  virtual std::optional<DrawMoleculesValues> EditDrawMolecules(
      const DrawMoleculesValues& /*current*/) {
    return std::nullopt;
  }
  // The type dialogs: the edited values, or nothing when cancelled. isNew
  // tells a new type's dialog from an existing one's.
  virtual std::optional<MoleculeTypeValues> EditMoleculeType(const MoleculeTypeValues& /*current*/,
                                                             bool /*isNew*/) {
    return std::nullopt;
  }
  virtual std::optional<WallTypeValues> EditWallType(const WallTypeValues& /*current*/,
                                                     bool /*isNew*/) {
    return std::nullopt;
  }
  virtual std::optional<PistonTypeValues> EditPistonType(const PistonTypeValues& /*current*/,
                                                         bool /*isNew*/) {
    return std::nullopt;
  }
  virtual std::optional<MonitorTypeValues> EditMonitorType(const MonitorTypeValues& /*current*/,
                                                           bool /*isNew*/) {
    return std::nullopt;
  }
  virtual std::optional<TextboxTypeValues> EditTextboxType(const TextboxTypeValues& /*current*/,
                                                           bool /*isNew*/) {
    return std::nullopt;
  }
  // A graph's or slider's type has only its name ("graph" or "slider").
  virtual std::optional<std::string> EditTypeName(std::string_view /*kindWord*/,
                                                  const std::string& /*current*/) {
    return std::nullopt;
  }
  // "Select Numerical Quantity": the index chosen, or nothing.
  virtual std::optional<size_t> ChooseQuantity(const QuantityChoice& /*choice*/) {
    return std::nullopt;
  }
  // The objects' dialogs: the edited values, or nothing when cancelled.
  virtual std::optional<GraphValues> EditGraph(const GraphValues& /*current*/) {
    return std::nullopt;
  }
  virtual std::optional<SliderValues> EditSlider(const SliderValues& /*current*/) {
    return std::nullopt;
  }
  virtual std::optional<TextboxTextValues> EditTextboxText(const TextboxTextValues& /*current*/) {
    return std::nullopt;
  }
  virtual std::optional<MonitorControlValues> EditMonitorControl(
      const MonitorControlValues& /*current*/) {
    return std::nullopt;
  }
  virtual std::optional<MoleculeValues> EditMolecule(const MoleculeValues& /*current*/) {
    return std::nullopt;
  }
  virtual std::optional<WallValues> EditWall(const WallValues& /*current*/) { return std::nullopt; }
  virtual std::optional<PistonValues> EditPiston(const PistonValues& /*current*/) {
    return std::nullopt;
  }
  // Asked after a new piston is drawn; a host without a person takes the
  // drawn rectangle as the rest position.
  virtual PistonRestAnswer AskPistonRestPosition() { return PistonRestAnswer::SameAsCurrent; }
  // "Need Walls to Make Pistons": true when the person chose "Invent Wall Type".
  virtual bool AskToInventWallType() { return false; }
  // A type deletion dialog, open until the person closes it.
  virtual void DeleteTypes(const TypeDeletionRequest& /*request*/) {}
  // Resolve Multiple Selection, open until the person closes it.
  virtual void ResolveMultipleSelection(const ResolveSelectionRequest& /*request*/) {}
  // The person's setting: whether a click that selects several objects
  // opens Resolve Multiple Selection.
  virtual bool ResolveAfterClick() const { return false; }
  virtual void SetResolveAfterClick(bool /*on*/) {}
  // Specify Interactions, open until the person closes it.
  virtual void SpecifyInteractions(InteractionChoices& /*choices*/) {}
  virtual std::optional<LennardJonesValues> EditLennardJones(
      const LennardJonesValues& /*current*/) {
    return std::nullopt;
  }
  virtual std::optional<ReactionValues> EditReaction(const ReactionValues& /*current*/) {
    return std::nullopt;
  }
};

}  // namespace talvex
