#pragma once

#include <optional>

#include "platform/dialog_values.h"

class QWidget;

namespace talvex::app {

// "Draw Molecules": how the molecules drawn next move; nothing on Cancel.
std::optional<DrawMoleculesValues> RunDrawMoleculesDialog(QWidget* parent,
                                                          const DrawMoleculesValues& current);
// "Resolve Multiple Selection": the selection follows the list while it is open.
void RunResolveSelectionDialog(QWidget* parent, const ResolveSelectionRequest& request);

// "Delete Object Types" or "Delete All of Type", open until closed.
void RunTypeDeletionDialog(QWidget* parent, const TypeDeletionRequest& request);

}  // namespace talvex::app
