#pragma once

// The Properties dialogs of molecules, walls and pistons, each described once.
#include "objects/molecule_values.h"
#include "objects/piston_values.h"
#include "objects/wall_values.h"
#include "platform/form.h"

namespace talvex {

const Form<MoleculeValues>& MoleculeForm();
const Form<WallValues>& WallForm();
const Form<PistonValues>& PistonForm();
// Asked after a new piston is drawn.
const Form<PistonRestValues>& PistonRestForm();
// How the molecules drawn next move.
const Form<DrawMoleculesValues>& DrawMoleculesForm();

}  // namespace talvex
