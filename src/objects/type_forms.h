#pragma once

// The dialogs of the kinds' types, each described once.
#include "engine/world_dialog_values.h"
#include "objects/editing_support.h"
#include "objects/molecule_values.h"
#include "objects/monitor_values.h"
#include "objects/piston_values.h"
#include "objects/textbox_values.h"
#include "objects/wall_values.h"
#include "platform/form.h"

namespace talvex {

const Form<MoleculeTypeValues>& MoleculeTypeForm();
const Form<WallTypeValues>& WallTypeForm();
const Form<PistonTypeValues>& PistonTypeForm();
const Form<MonitorTypeValues>& MonitorTypeForm();
const Form<TextboxTypeValues>& TextboxTypeForm();
// A type that has only its name (a graph's or a slider's).
const Form<TypeNameValues>& TypeNameForm();
// Asked before a piston type when there is no wall type for its edges.
const Form<NeedWallsValues>& NeedWallsForm();

}  // namespace talvex
