// Every dialog the world asks for, answered the way a front end without Qt
// answers it: through the request's form or list description. Each of a
// form's buttons is pressed once (its nested requests answered the same
// way), then OK; a list's first line is chosen.
#include <algorithm>
#include <set>
#include <typeindex>

#include <gtest/gtest.h>

#include "engine/interaction_choices.h"
#include "engine/sim.h"
#include "engine/view_mouse.h"
#include "engine/world_dialog_values.h"
#include "engine/world_view.h"
#include "model/obj_type.h"
#include "model/sim_object.h"
#include "objects/monitor_values.h"
#include "objects/slider_values.h"
#include "platform/clock.h"
#include "platform/recording_canvas.h"
#include "platform/scripted_ui_host.h"
#include "session/document_session.h"
#include "session/forms.h"
#include "session/list_forms.h"
#include "session/menu_actions.h"
#include "session/menu_table.h"
#include "support/scripted_front_end.h"

namespace talvex {
namespace {

class DescribedHost : public ScriptedUiHost {
 public:
  void Ask(DialogRequest& request) override {
    answered.insert(request.Type());
    if (std::unique_ptr<FormModel> form = FormFor(request)) {
      if (m_depth < 2) {
        ++m_depth;
        for (size_t k = 0; k < form->FieldCount(); ++k) {
          if (form->Field(k).widget == FieldWidget::Button) form->Press(k, [this] { ++shown; });
        }
        --m_depth;
      }
      request.accepted = form->CanAccept();
      return;
    }
    if (std::unique_ptr<ListModel> list = ListFor(request)) {
      std::vector<bool> chosen(list->Rows().size(), false);
      if (!chosen.empty()) chosen[0] = true;
      list->Choose(chosen);
      request.accepted = true;
      return;
    }
    ScriptedUiHost::Ask(request);  // the views the test opens itself
  }
  std::set<std::type_index> answered;
  int shown = 0;  // buttons whose nested requests came back

 private:
  int m_depth = 0;
};

class EveryDialog : public ::testing::Test {
 protected:
  EveryDialog() : session(&host, &clock) {
    context.document = &session;
    context.viewShown = true;
    Sim().SetViewRect(ViewRect{0, -300, 500, 0});  // 100 logical units per nm
  }
  CSim& Sim() { return session.Sim(); }
  const CSim& Sim() const { return session.Sim(); }
  void Perform(MenuItem item) { PerformItem(item, context, front); }
  MouseInput At(double x, double y) const {
    const LogicalPoint p = view.ToDevice(Sim().Mapping().ToView(x, y));
    return {p.x, p.y, false, false};
  }
  void Paint() {
    RecordingCanvas canvas;
    DrawWorld(Sim(), canvas);
  }
  void Drag(double x1, double y1, double x2, double y2) {
    Paint();
    mouse.Press(view, At(x1, y1));
    mouse.Move(view, At(x2, y2));
    mouse.Release(view, At(x2, y2));
  }

  ManualClock clock;
  DescribedHost host;
  DocumentSession session;
  MenuContext context;
  testing::ScriptedFrontEnd front;
  RecordingCanvas view;
  ViewMouse mouse{Sim()};
};

TEST_F(EveryDialog, EachRequestIsAnsweredThroughItsDescription) {
  // New Type Of every kind, the piston first: with no wall type yet, it asks
  // to invent one.
  std::vector<SubmenuEntry> kinds = SubmenuEntries(Submenu::Kinds, context);
  std::stable_partition(kinds.begin(), kinds.end(), [](const SubmenuEntry& kind) {
    return kind.label.find("Piston") != std::string::npos;
  });
  for (const SubmenuEntry& kind : kinds)
    PerformSubmenuEntry(Submenu::Kinds, kind.key, context, front);
  ASSERT_NE(Sim().FindType("wall1"), nullptr);
  ASSERT_NE(Sim().FindType("piston1"), nullptr);
  for (const char* line :
       {"grid_on 0", "objtype mol name argon radius 0.1", "mol argon x 1 y 1 vx 10 vy 0",
        "wall wall1 x1 0.2 y1 0.2 x2 3 y2 0.2",
        "piston piston1 xleft 3.2 ytop 0.9 xright 4.2 ybottom 0.7 xlrest 3.2 ytrest 0.9",
        "monitor monitor1 xleft 0.5 xright 1.5 ytop 1.5 ybottom 0.5",
        "textbox textbox1 xleft 3 ytop 2.8 text \"T = $sim:temperature$\"",
        "graph graph1 xleft 3 ytop 2 xright 4.5 ybottom 1",
        "slider slider1 data \"sim:temperature\" xleft 0.2 ytop 2.8 xright 2.5 ybottom 2.4"}) {
    EXPECT_LE(Sim().RunCommand(line), kWarning) << line;
  }
  // Each object's Properties, alone selected.
  std::vector<std::string> objects;
  for (int t = 0; t < Sim().TypeCount(); ++t) {
    const CObjType* type = Sim().TypeAt(t);
    for (const CSimObject* object : type->Objects()) {
      objects.push_back("\"" + type->Name() + "\" " + std::to_string(object->Id()));
    }
  }
  for (const std::string& object : objects) {
    Sim().RunCommand("select " + object);
    Perform(MenuItem::Properties);
    Sim().RunCommand("select " + object);
  }
  // Two objects at once, and the lists that delete.
  Sim().RunCommand("select " + objects[0]);
  Sim().RunCommand("select " + objects[1]);
  Perform(MenuItem::ResolveMultipleSelection);
  // The Interactions view makes Lennard-Jones and a reaction active between
  // argon molecules; their own dialogs come first.
  host.Open<InteractionChoices>([this](InteractionChoices& choices) {
    const auto& names = choices.TypeNames();
    const int argon =
        static_cast<int>(std::find(names.begin(), names.end(), "argon") - names.begin());
    choices.ChoosePair(argon, argon);
    for (int entry = 0; entry < static_cast<int>(choices.Entries().size()); ++entry) {
      const std::string& name = choices.Entries()[static_cast<size_t>(entry)];
      if (name.rfind("lennard_jones_int", 0) == 0 || name.rfind("mol_mol_reactive_int", 0) == 0) {
        choices.MakeActive(entry);
      }
    }
  });
  Perform(MenuItem::Interactions);
  // Each accepted form wrote its command line.
  const auto recorded = [this](const std::string& start) {
    const auto& entries = Sim().History().Entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&start](const auto& entry) { return entry.text.rfind(start, 0) == 0; });
  };
  EXPECT_TRUE(recorded("interaction lennard_jones_int"));
  EXPECT_TRUE(recorded("interaction mol_mol_reactive_int"));
  for (MenuItem item : {MenuItem::SystemProperties, MenuItem::GridSettings,
                        MenuItem::SizeAndScaling, MenuItem::InsertScriptDelay}) {
    Perform(item);
  }
  // Drawing: the molecules' dialog, and a piston's rest position.
  PerformSubmenuEntry(Submenu::TypesToDraw, "argon", context, front);
  mouse.KeyPress(ViewMouse::Key::Escape, 0);
  PerformSubmenuEntry(Submenu::TypesToDraw, "piston1", context, front);
  Drag(1.0, 2.2, 2.0, 1.8);
  // The slider's value box, wherever along the slider it is.
  Paint();
  for (double x = 2.45; x > 0.2 && host.answered.count(typeid(SliderValueValues)) == 0; x -= 0.05) {
    mouse.Press(view, At(x, 2.6));
    mouse.Release(view, At(x, 2.6));
  }
  Perform(MenuItem::DeleteAllOfType);
  Perform(MenuItem::DeleteType);

  for (const auto& request : EveryFormRequest()) {
    EXPECT_EQ(host.answered.count(request->Type()), 1u) << FormFor(*request)->Title();
  }
  for (const std::type_index list :
       {std::type_index(typeid(QuantityChoice)), std::type_index(typeid(ResolveSelectionRequest)),
        std::type_index(typeid(TypeDeletionRequest))}) {
    EXPECT_EQ(host.answered.count(list), 1u) << list.name();
  }
  EXPECT_GT(host.shown, 10);
  EXPECT_GE(host.Asked<InteractionChoices>(), 1);
}

}  // namespace
}  // namespace talvex
