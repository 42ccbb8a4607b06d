/*
 * Gives the words of the command language compile-time integer ids, so that tables and classes can
 * compare numbers instead of text. A ParamDesc row pairs an id with the keyword's spelling;
 * ParseKeyword turns a word into its id, and FindDesc finds the row again from the id. Two of the
 * ids, not_keyword and nothing_left, are outcomes of parsing. KeywordSet holds ids 0 to 255 and
 * silently ignores others, which bounds the ids that can be added here.
 */
#pragma once

// Numeric keyword ids of the command language. The same keyword keeps the same
// id in every table; ids below 20 are the object categories (kind words).
namespace talvex {

using KeywordId = int;

namespace kw {
inline constexpr KeywordId mol = 0, wall = 1, piston = 2, monitor = 3, textbox = 4, graph = 5,
                           slider = 6;
// Bounds the range kept for kind words. Kinds take 0 to 6 so far, so a new one can start at 7
// without moving another id.
inline constexpr KeywordId end = 20;
inline constexpr KeywordId temperature = 21;
// Comes with kError, and the word has by then been removed from the source text.
inline constexpr KeywordId not_keyword = 22;  // the word is not in the table
inline constexpr KeywordId begin_history = 23, end_history = 24, begin_state = 25, end_state = 26,
                           objtype = 27;
// Comes with kOk, so a read loop has to test for this id, as ReadKeywords does, and not for a
// failing status.
inline constexpr KeywordId nothing_left = 28;  // text exhausted, or no identifier character
// Ids 55, 56, 89 and 90 are not assigned here; the highest in use is 146.
inline constexpr KeywordId radius = 29, mass = 30, name = 31, x = 32, y = 33, vx = 34, vy = 35,
                           fillred = 36, fillblue = 37, fillgreen = 38, linered = 39, lineblue = 40,
                           linegreen = 41, linethick = 42, speed_fixed = 43, speed_thermal = 44,
                           speed_sys_thermal = 45, direction_fixed = 46, direction_random = 47,
                           fillmol = 48, left = 49, right = 50, top = 51, bottom = 52, elastic = 53,
                           thermal = 54, system_thermal = 57, x1 = 58, x2 = 59, y1 = 60, y2 = 61,
                           run = 62, objtype1 = 63, objtype2 = 64, interaction = 65, welldepth = 66,
                           eqm_sepn = 67, cutoff = 68, max_pe = 69, stop = 70, walltype = 71,
                           horizontal = 72, vertical = 73, const_press = 74, spring_press = 75,
                           xleft = 76, xright = 77, ytop = 78, ybottom = 79, xlrest = 80,
                           ytrest = 81, deltype = 82, reset = 83, delay = 84, size = 85, font = 86,
                           text = 87, id = 88, destructor = 91, fixer = 92, heater = 93, fixt = 94,
                           nofixt = 95, fixdens = 96, nofixdens = 97, moltype = 98, gravity = 99,
                           autorun = 100, seln_reset = 101, select = 102, seln_delete = 103,
                           pause = 104, del_objs = 105, del_all = 106, xdata = 107, ydata = 108,
                           title = 109, xlabel = 110, ylabel = 111, first_id = 112, last_id = 113,
                           mon_uid = 114, change = 115, seln_move = 116, grid_on = 117,
                           gridsize = 118, data = 119, scalemin = 120, scalemax = 121, set = 122,
                           clear_graph = 123, power_on = 124, power_off = 125, style = 126,
                           filled = 127, red = 128, green = 129, blue = 130, hatch = 131,
                           label = 132, talvex_ver = 133, damp_const = 134, sim_size = 135,
                           width = 136, height = 137, deltatime = 138, use_auto_deltatime = 139,
                           barrier = 140, product1 = 141, product2 = 142, form_energy = 143,
                           products = 144, avg_time_const = 145, student_lesson = 146;
}  // namespace kw

}  // namespace talvex
