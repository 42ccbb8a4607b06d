/*
 * Holds the help text of the command language's keywords and looks it up by section and keyword.
 * The texts sit in one constant table, where an entry belongs either to a single section or, with
 * an empty section, to the keyword wherever it appears. KeywordDescription tries the section's own
 * text first and the general one second. CommandReference calls it through Section for each
 * keyword of each table, passing the section's anchor, so the section names here must be spelled
 * exactly like the anchors built there. UndescribedKeywords lists the keywords for which the
 * lookup comes back empty.
 */
#include "catalog/keyword_descriptions.h"

#include <string>

namespace talvex {
namespace {

// One row of the table. A keyword needs a section of its own only where its meaning differs:
// "size" is in points for "objtype textbox" and in pixels for "graph", so it has two rows and no
// general one, whereas "barrier" has a single general row that serves any interaction. Before
// adding a keyword to a kind, look for a general row of that name. If there is one, its text is
// shown at once, fitting or not, and UndescribedKeywords stays silent: a new kind with a "radius"
// would be described as "Radius of the molecules (nm)."
struct Description {
  // Must equal an anchor of CommandReference: "commands", "objtype " plus a kind word, the kind
  // word alone, or "interaction " plus a name. A type and its objects are different sections, so a
  // row for "mol" is not found for "objtype mol". A misspelt section raises no error; the lookup
  // moves on to the general row, and only when that is absent too does the keyword count as
  // undescribed.
  const char* section;  // "" for the keyword's general text
  // Spelled as in the keyword table it describes, case included. A row whose keyword is in no
  // table does no harm but is never shown, and UndescribedKeywords does not report it, because
  // that check starts from the tables.
  const char* keyword;
  // Plain text without markup: ReferenceHtml escapes it and ReferenceText prints it after an
  // indent, so it should hold no line break. C++ joins neighbouring literals without adding a
  // space, so a text split over two source lines has to carry its own at the break. None of the
  // three pointers may be null, since the lookup reads them as C strings.
  const char* text;
};

// Section texts come before general ones for the same keyword.
constexpr Description kDescriptions[] = {
    // The command table: kind words start an object's line.
    {"commands", "mol",
     "Makes a molecule of the named type: mol \"argon\" x 1 y 1 speed_sys_thermal "
     "direction_random."},
    {"commands", "wall", "Makes a wall of the named type from (x1, y1) to (x2, y2)."},
    {"commands", "piston",
     "Makes a piston of the named type with its rectangle and rest position."},
    {"commands", "textbox",
     "Makes a textbox of the named type; $quantity$ in its text shows a live value."},
    {"commands", "monitor", "Makes a monitor (measuring box) of the named type over a rectangle."},
    {"commands", "graph", "Makes a graph of the named type plotting one quantity against another."},
    {"commands", "slider", "Makes a slider of the named type that sets a writable quantity."},
    {"commands", "temperature",
     "The system temperature (K): used by system-thermal walls and for new molecules' thermal "
     "speeds."},
    {"commands", "gravity",
     "Gravitational acceleration pulling molecules and pistons down (m/s per ns)."},
    {"commands", "autorun", "1: the lesson offers to replay itself when the file is opened."},
    {"commands", "grid_on", "1 turns the drawing grid on, 0 off."},
    {"commands", "gridsize", "Spacing of the drawing grid (nm)."},
    {"commands", "talvex_ver",
     "The program version that wrote the file; a newer one gives a warning."},
    {"commands", "student_lesson",
     "1: a student lesson. It plays, but only running, sliders and graph buttons work until a "
     "teacher unlocks it (File > Unlock Lesson for Editing). A classroom convenience, not "
     "security: anyone can unlock it."},
    {"commands", "deltatime", "Length of one time step (ns) when the automatic step is off."},
    {"commands", "use_auto_deltatime",
     "1 chooses the time step from the fastest molecules and forces, 0 uses deltatime."},
    {"commands", "avg_time_const",
     "Time constant over which measured quantities are smoothed (ns)."},
    {"commands", "begin_history", "Starts the recorded lesson of a file."},
    {"commands", "end_history", "Ends the recorded lesson of a file."},
    {"commands", "begin_state", "Starts the saved world of a file."},
    {"commands", "end_state", "Ends the saved world of a file."},
    {"commands", "objtype",
     "Makes or changes a type: objtype mol name \"argon\" mass 40 radius 0.1."},
    {"commands", "fillmol",
     "Fills a rectangle with close-packed molecules: fillmol \"argon\" left 0.5 top 2 right 1.5 "
     "bottom 1."},
    {"commands", "run", "Starts the simulation."},
    {"commands", "stop", "Stops the simulation."},
    {"commands", "interaction",
     "Chooses how two types act on each other: interaction null objtype1 \"A\" objtype2 \"B\"."},
    {"commands", "deltype", "Deletes a type with all its objects."},
    {"commands", "reset", "Deletes every type and object and restores the system parameters."},
    {"commands", "delay",
     "In a replayed lesson, runs the world for this many seconds before the next line."},
    {"commands", "seln_reset", "Empties the selection."},
    {"commands", "select",
     "Adds objects of the named type to the selection (with id, or first_id and last_id)."},
    {"commands", "seln_delete", "Deletes the selected objects."},
    {"commands", "pause", "In a replayed lesson, waits until the student continues."},
    {"commands", "del_objs", "Deletes every object of the named type and keeps the type."},
    {"commands", "del_all", "Deletes every object and keeps the types."},
    {"commands", "change", "Changes an existing object: change mol \"argon\" id 3 vx 100."},
    {"commands", "seln_move", "Moves the selected objects by x and y (nm)."},
    {"commands", "set", "Sets a writable quantity: set sim:temperature 300."},
    {"commands", "clear_graph", "Clears the plotted points of the named graph type's graphs."},
    {"commands", "sim_size",
     "Chooses the shown area of the world with left, bottom, width and height (nm)."},
    {"commands", "id", "Which object a select or change line means."},
    {"commands", "first_id", "The first id of a range of objects to select."},
    {"commands", "last_id", "The last id of a range of objects to select."},
    {"commands", "mon_uid", "Which monitor a change line means, by its unique number."},
    {"commands", "name", "The type a select or deltype line means."},
    {"commands", "x", "Distance to move the selection sideways (nm)."},
    {"commands", "y", "Distance to move the selection upwards (nm)."},
    {"commands", "left", "Left edge of the shown area (nm)."},
    {"commands", "bottom", "Bottom edge of the shown area (nm)."},
    {"commands", "width", "Width of the shown area (nm)."},
    {"commands", "height", "Height of the shown area (nm)."},

    // Molecule types and molecules.
    {"objtype mol", "left", "Left edge of a fillmol rectangle (nm)."},
    {"objtype mol", "right", "Right edge of a fillmol rectangle (nm)."},
    {"objtype mol", "bottom", "Bottom edge of a fillmol rectangle (nm)."},
    {"objtype mol", "top", "Top edge of a fillmol rectangle (nm)."},
    {"objtype mol", "linethick", "Width of the molecules' outline."},
    {"mol", "x", "Centre of the molecule, across (nm)."},
    {"mol", "y", "Centre of the molecule, upwards (nm)."},
    {"", "radius", "Radius of the molecules (nm)."},
    {"objtype mol", "mass", "Mass of one molecule (amu)."},
    {"", "form_energy",
     "Formation energy (kJ/mol); reactions turn its changes into heat or take them from motion."},
    {"", "fillred", "Red part of the fill colour."},
    {"", "fillgreen", "Green part of the fill colour."},
    {"", "fillblue", "Blue part of the fill colour."},
    {"", "vx", "Velocity across (m/s)."},
    {"", "vy", "Velocity upwards (m/s)."},
    {"", "speed_fixed", "Gives the molecule this speed (m/s)."},
    {"", "speed_thermal", "Gives the molecule a random speed drawn at this temperature (K)."},
    {"", "speed_sys_thermal", "Gives the molecule a random speed drawn at the system temperature."},
    {"", "direction_fixed",
     "Sends the molecule in this direction (degrees anticlockwise from the x axis)."},
    {"", "direction_random", "Sends the molecule in a random direction."},

    // Walls.
    {"", "linered", "Red part of the line colour."},
    {"", "linegreen", "Green part of the line colour."},
    {"", "lineblue", "Blue part of the line colour."},
    {"", "linethick", "Line width (pixels)."},
    {"", "elastic", "Molecules bounce off the wall without gaining or losing energy."},
    {"", "thermal",
     "Molecules leave the wall with speeds drawn at the wall's temperature (Maxwell-Boltzmann)."},
    {"", "system_thermal", "A thermal wall takes the system temperature rather than its own."},
    {"objtype wall", "temperature", "The wall's own temperature for thermal walls (K)."},
    {"", "x1", "First end, across (nm)."},
    {"", "y1", "First end, upwards (nm)."},
    {"", "x2", "Second end, across (nm)."},
    {"", "y2", "Second end, upwards (nm)."},

    // Pistons.
    {"", "walltype", "The wall type the piston's walls are made of."},
    {"", "damp_const", "Damping that slows the piston's motion."},
    {"", "horizontal", "The piston moves sideways."},
    {"", "vertical", "The piston moves up and down."},
    {"", "const_press", "Constant pressure pushing the piston towards the gas."},
    {"", "spring_press", "Spring constant pulling the piston back to its rest position."},
    {"objtype piston", "mass", "Mass of the piston (amu)."},
    {"", "xleft", "Left edge (nm)."},
    {"", "xright", "Right edge (nm)."},
    {"", "ytop", "Top edge (nm)."},
    {"", "ybottom", "Bottom edge (nm)."},
    {"", "xlrest", "Left edge of the piston's rest position (nm)."},
    {"", "ytrest", "Top edge of the piston's rest position (nm)."},
    {"piston", "vx", "Velocity of a sideways piston (m/s)."},
    {"piston", "vy", "Velocity of an up-and-down piston (m/s)."},

    // Monitors.
    {"", "destructor", "The monitor deletes every molecule that touches its boundary."},
    {"", "fixer", "The monitor holds chosen temperatures and densities inside it."},
    {"", "heater", "The monitor adds or takes heat at a fixed power."},
    {"objtype monitor", "hatch", "1 hatches the monitor's inside."},
    {"objtype monitor", "label", "1 shows the monitor's type name and number."},
    {"", "red", "Red part of the colour."},
    {"", "green", "Green part of the colour."},
    {"", "blue", "Blue part of the colour."},
    {"", "moltype", "The molecule type the fixt, nofixt, fixdens and nofixdens after it apply to."},
    {"", "fixt", "Holds this molecule type's temperature inside the monitor (K)."},
    {"", "nofixt", "Keeps this temperature (K) but does not hold it."},
    {"", "fixdens", "Holds this molecule type's density inside the monitor (molecules per nm^2)."},
    {"", "nofixdens", "Keeps this density but does not hold it."},
    {"", "power_on", "Heater power, switched on (kJ/mol per ns; negative cools)."},
    {"", "power_off", "Heater power, switched off."},

    // Textboxes.
    {"objtype textbox", "size", "Font size (points)."},
    {"", "font", "Font name."},
    {"", "text", "The text; $quantity$ shows a live value, e.g. $sim:temperature$."},

    // Graphs and sliders.
    {"", "xdata", "Quantity plotted across, e.g. sim:time."},
    {"", "ydata", "Quantity plotted upwards."},
    {"graph", "title", "Title shown above the graph."},
    {"", "xlabel", "Label of the horizontal axis."},
    {"", "ylabel", "Label of the vertical axis."},
    {"", "style", "Marker: circle, criss, cross, square or triangle."},
    {"", "filled", "1 fills the markers."},
    {"graph", "size", "Marker size (pixels)."},
    {"slider", "title", "Title shown on the slider."},
    {"", "data", "The writable quantity the slider sets, e.g. sim:temperature."},
    {"", "scalemin", "Value at the slider's low end."},
    {"", "scalemax", "Value at the slider's high end."},

    // Every type and object.
    {"", "name", "The type's name, in double quotes."},
    {"", "id", "The object's number within its type."},
    {"", "mon_uid", "The monitor's unique number."},

    // Interactions.
    {"", "objtype1", "One of the two types."},
    {"", "objtype2", "The other type (the same name for a type with itself)."},
    {"", "products", "Number of product molecules, 1 or 2."},
    {"", "barrier",
     "Activation barrier (kJ/mol): collisions with less energy along the line of centres bounce."},
    {"", "product1", "The first product's molecule type."},
    {"", "product2", "The second product's molecule type."},
    {"", "welldepth", "Depth of the potential well (kJ/mol): how strongly the molecules attract."},
    {"", "eqm_sepn", "Separation of lowest energy (nm)."},
    {"", "cutoff", "Distance beyond which the molecules do not act on each other (nm)."},
    {"", "max_pe", "Potential energy of two molecules at zero separation (kJ/mol)."},
};

}  // namespace

// Two passes make the result independent of the order of the rows. The general "vx" row stands
// among the molecules, ahead of the one for "piston"; a single pass taking either would answer
// "Velocity across (m/s)." for a piston. With two passes, ("piston", "vx") gives "Velocity of a
// sideways piston (m/s)." and ("mol", "vx"), having no row of its own, gets the general text. The
// result is a new string, so callers may keep or change it.
std::string KeywordDescription(std::string_view section, std::string_view keyword) {
  // First pass, for the section's own text. An empty section argument would match the general rows
  // already here and give the same text as the second pass.
  for (const Description& d : kDescriptions) {
    // Both sides are compared by content, since a string_view is involved, and not by pointer. The
    // first matching row wins, so a second row with the same section and keyword would never be
    // shown.
    if (d.keyword == keyword && d.section == section) return d.text;
  }
  // Second pass, reached only when the section has no row for the keyword. For "linethick",
  // "objtype mol" was answered above with the outline text, while "objtype wall" arrives here and
  // gets "Line width (pixels)."
  for (const Description& d : kDescriptions) {
    // A first character of 0 means an empty section. Rows of other sections are passed over, so a
    // text written for one section never appears in another: "temperature" has rows for "commands"
    // and "objtype wall" only, and a third section using it would get nothing.
    if (d.keyword == keyword && *d.section == 0) return d.text;
  }
  // Empty means undescribed, not failure. CommandReference still lists such a keyword, with a
  // blank description, and UndescribedKeywords relies on this value to find it.
  return "";
}

}  // namespace talvex
