// Gives the page's core, natively, the steps a page gave it (one per line:
// the function the page called and its arguments, apart by tabs, with tab,
// line break and backslash written \t, \n and \\), then writes the world
// it made as File > Save would. The page and this must write the same file.
//   talvex_page_steps STEPS OUT.vxw
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sim.h"
#include "platform/svg_canvas.h"
#include "session/page_editor.h"

namespace {

// Starting with one empty field means even an empty line has a name to read at index 0. Empty
// fields are kept, so two tabs in a row do not shift the arguments after them.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (size_t k = 0; k < line.size(); ++k) {
    if (line[k] == '\t') {
      fields.emplace_back();
    } else if (line[k] == '\\' && k + 1 < line.size()) {
      // Advancing k here consumes the escaped character, so an escaped backslash followed by the
      // letter t stays a backslash and a t and does not become a tab. A single backslash at the
      // end of the line falls to the branch below and is kept.
      const char next = line[++k];
      fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    } else {
      fields.back() += line[k];
    }
  }
  return fields;
}

}  // namespace

// Exits with 0 when the world was saved, 1 when saving failed, and 2 for wrong usage, an
// unreadable steps file or an unknown step.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: talvex_page_steps STEPS OUT.vxw\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "talvex_page_steps: cannot read " << argv[1] << '\n';
    return 2;
  }
  talvex::PageEditor editor("/tmp/talvex-page-steps");
  int width = 640, height = 480;
  double pixelsPerInch = 96;
  // Captures by reference, so each canvas has the size and resolution of the latest resize step.
  const auto view = [&] { return talvex::SvgCanvas(width, height, pixelsPerInch); };
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    const auto n = [&f](size_t k) { return std::stod(f.at(k)); };
    const auto i = [&f](size_t k) { return std::stoi(f.at(k)); };
    const std::string& name = f[0];
    talvex::PageRequests& requests = editor.Requests();
    if (name == "tv_ed_resize") {
      // The third argument is the device pixel ratio: a ratio of 2 gives 192 pixels per inch.
      width = i(1), height = i(2), pixelsPerInch = 96 * n(3);
      editor.pixelsPerInch = pixelsPerInch;
      editor.SetViewSize(width, height);
    } else if (name == "tv_ed_perform") {
      editor.Perform(static_cast<talvex::MenuItem>(i(1)));
    } else if (name == "tv_ed_submenu") {
      editor.PerformSubmenu(static_cast<talvex::Submenu>(i(1)), f.at(2));
    } else if (name == "tv_ed_mouse" || name == "tv_ed_right") {
      talvex::SvgCanvas canvas = view();
      editor.Draw(canvas);  // places the hot spots, as the page's frames do
      // A tv_ed_mouse step has the mouse kind in field 1, so its x, y, shift and ctrl are fields 2
      // to 5; for tv_ed_right they are fields 1 to 4. The comparison adds that 1 or 0.
      const talvex::MouseInput at{i(1 + (name == "tv_ed_mouse")), i(2 + (name == "tv_ed_mouse")),
                                  i(3 + (name == "tv_ed_mouse")) != 0,
                                  i(4 + (name == "tv_ed_mouse")) != 0};
      if (name == "tv_ed_right") {
        editor.RightButton(canvas, at);
      } else {
        editor.Mouse(static_cast<talvex::PageEditor::MouseKind>(i(1)), canvas, at);
      }
    } else if (name == "tv_ed_key") {
      editor.Key(f.at(1));
    } else if (name == "tv_ed_submit") {
      editor.Submit(f.at(1));
    } else if (name == "tv_ed_edit") {
      requests.Edit(i(1), static_cast<size_t>(i(2)), f.at(3));
    } else if (name == "tv_ed_press") {
      requests.Press(i(1), static_cast<size_t>(i(2)));
    } else if (name == "tv_ed_choose_lines") {
      std::vector<bool> chosen;
      std::stringstream flags(f.at(2));
      // "1,0,1" gives true, false, true, and an empty field gives no flags at all.
      for (std::string flag; std::getline(flags, flag, ',');) chosen.push_back(flag == "1");
      requests.ChooseLines(i(1), chosen);
    } else if (name == "tv_ed_act") {
      requests.Act(i(1), static_cast<size_t>(i(2)));
    } else if (name == "tv_ed_option") {
      requests.SetOption(i(1), i(2) != 0);
    } else if (name == "tv_ed_pair") {
      requests.ChoosePair(i(1), i(2), i(3));
    } else if (name == "tv_ed_next_pair") {
      requests.NextPair(i(1));
    } else if (name == "tv_ed_make_active") {
      requests.MakeActive(i(1), i(2));
    } else if (name == "tv_ed_details") {
      requests.EditDetails(i(1), i(2));
    } else if (name == "tv_ed_control") {
      requests.EditControl(i(1), i(2), f.at(3), f.at(4));
    } else if (name == "tv_ed_monitor_type") {
      requests.EditMonitorType(i(1));
    } else if (name == "tv_ed_close") {
      requests.Close(i(1), i(2) != 0);
    } else if (name == "tv_ed_answer") {
      requests.Answer(i(1), i(2));
    } else if (name == "tv_ed_answer_file") {
      // An empty path stands for a cancelled picker, but its field must still be there: the line
      // then ends in a tab.
      requests.AnswerFile(i(1), f.at(2).empty() ? std::nullopt : std::optional(f.at(2)));
    } else {
      // Stopping here leaves no saved world, so a step this list does not know shows up as an
      // error and not as a puzzling difference between the two files.
      std::cerr << "talvex_page_steps: unknown step " << name << '\n';
      return 2;
    }
  }
  return editor.Sim().SaveScript(argv[2]) ? 0 : 1;
}
