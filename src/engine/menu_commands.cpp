/*
 * Decides which menu items are enabled and ticked, and carries the commands out.
 * PerformMenuCommand asks MenuState first, so the same rules govern both the display and the
 * action, and the cases rely on them. Some commands become a text line for RunCommand, others
 * steer the replay through the history or open a dialog. Changes are grouped under the name from
 * ChangeLabel; a question's answer opens a group of its own, since it may come after the command
 * has returned.
 */
#include "engine/menu_commands.h"

#include "engine/click_selection.h"
#include "engine/interaction_chooser.h"
#include "engine/sim.h"
#include "engine/world_dialogs.h"
#include "model/sim_object.h"
#include "platform/ui_host.h"
#include "script/text_format.h"

namespace talvex {

void SubmitFromMenu(CSim& sim, std::string_view line) {
  if (sim.RunCommand(line) != kOk) sim.Host().ShowMessage(kMenuCommandWarning, MessageButtons::Ok);
}

namespace {

// A paused simulation gets no line at all, which matches MenuState disabling RunSimulation in that
// state.
void RunOrStop(CSim& sim) {
  if (sim.GetRunState() == RunState::Stopped) {
    SubmitFromMenu(sim, "run");
  } else if (sim.GetRunState() == RunState::Running) {
    SubmitFromMenu(sim, "stop");
  }
}

// What a student lesson offers: playing it, never changing it.
bool ForStudents(MenuCommand command) {
  switch (command) {
    case MenuCommand::RunSimulation:
    case MenuCommand::ReplayFromStart:
    case MenuCommand::FastForward:
    case MenuCommand::PlayFromHere:
    case MenuCommand::PauseScript:
    case MenuCommand::StopReplay:
    case MenuCommand::StartScriptAndSimulation:
    case MenuCommand::StopScriptAndSimulation: return true;
    // A command added to the enumeration stays out of student lessons until it is listed above.
    default: return false;
  }
}

}  // namespace

MenuItemState MenuState(const CSim& sim, MenuCommand command) {
  // Comes before the rest, so it clears the tick too: in a lesson RecordActions shows none even
  // while recording.
  if (sim.StudentLesson() && !ForStudents(command)) return {false, false};
  const RunState run = sim.GetRunState();
  const ReplayState replay = sim.History().State();
  const bool stopped = run == RunState::Stopped;
  const size_t selected = sim.Selection().size();
  switch (command) {
    // Drawing is ruled out only while running and stays possible when paused; the group below
    // needs a full stop.
    case MenuCommand::Draw: return {run != RunState::Running, false};
    case MenuCommand::TypeProperties:
    case MenuCommand::NewType:
    case MenuCommand::DeleteAll:
    case MenuCommand::DeleteAllOfType:
    case MenuCommand::DeleteType:
    case MenuCommand::Interactions:
    case MenuCommand::Reset: return {stopped, false};
    // The three selection commands differ in the count they need: with two objects selected,
    // Properties is off while DeleteSelected and ResolveMultipleSelection are on.
    case MenuCommand::Properties: return {stopped && selected == 1, false};
    case MenuCommand::DeleteSelected: return {stopped && selected >= 1, false};
    case MenuCommand::ResolveMultipleSelection: return {stopped && selected > 1, false};
    // Stays enabled while running because the same item then stops the simulation.
    case MenuCommand::RunSimulation: return {run != RunState::Paused, run == RunState::Running};
    case MenuCommand::FastForward: return {true, replay == ReplayState::FastForward};
    // Ticks can overlap: fast forward ticks this item and FastForward, a paused replay ticks this
    // one and PauseScript, and PausedOutside ticks PauseScript and StopReplay.
    case MenuCommand::PlayFromHere:
      return {true, replay == ReplayState::Paused || replay == ReplayState::Replaying ||
                        replay == ReplayState::FastForward};
    case MenuCommand::RecordActions: return {true, sim.History().Recording()};
    case MenuCommand::PauseScript:
      return {true, replay == ReplayState::Paused || replay == ReplayState::PausedOutside};
    case MenuCommand::StopReplay:
      return {replay != ReplayState::Idle, replay == ReplayState::PausedOutside};
    case MenuCommand::StartScriptAndSimulation:
      return {stopped && replay != ReplayState::Replaying, false};
    case MenuCommand::StopScriptAndSimulation:
      return {run == RunState::Running && replay != ReplayState::Idle, false};
    case MenuCommand::ReplayFromStart:
    case MenuCommand::InsertScriptDelay:
    case MenuCommand::SystemProperties:
    case MenuCommand::SizeAndScaling:
    case MenuCommand::GridSettings: return {true, false};
  }
  // Each command has a case above, so only a value outside the enumeration gets here; it would
  // show as enabled and unticked.
  return {};
}

namespace {

// The name under which a menu command's changes are one undo step; empty
// for the commands named by their own line (or that change nothing).
const char* ChangeLabel(MenuCommand command) {
  switch (command) {
    case MenuCommand::Properties: return "Properties";
    case MenuCommand::DeleteAllOfType: return "Delete All of Type";
    case MenuCommand::DeleteType: return "Delete Type";
    case MenuCommand::Interactions: return "Interactions";
    case MenuCommand::SystemProperties: return "System Properties";
    case MenuCommand::GridSettings: return "Grid";
    case MenuCommand::SizeAndScaling: return "Simulation Size";
    default: return "";
  }
}

// Asks a Yes/No question and, on Yes, does what it asked about as the
// menu command's change (the answer may come after this returns).
void AskThenDo(CSim& sim, MenuCommand command, const std::string& question,
               std::function<void()> then) {
  sim.Host().AskMessage(question, MessageButtons::YesNo,
                        [&sim, command, then = std::move(then)](MessageAnswer answer) {
                          if (answer != MessageAnswer::Yes) return;
                          // The scope opened in PerformMenuCommand may have ended by now, so the
                          // change needs its own under the same label.
                          const CSim::ChangeScope change(sim, ChangeLabel(command));
                          then();
                        });
}

}  // namespace

bool PerformMenuCommand(CSim& sim, MenuCommand command) {
  // True keeps the caller from taking a disabled command for one of its own: Draw gives true here
  // while running, but false from the default case when stopped.
  if (!MenuState(sim, command).enabled) return true;  // nothing to do; not a dialog either
  const CSim::ChangeScope change(sim, ChangeLabel(command));
  switch (command) {
    case MenuCommand::DeleteSelected: SubmitFromMenu(sim, "seln_delete"); return true;
    case MenuCommand::DeleteAll:
      // Nothing brings the objects back: ask first (No is the default).
      AskThenDo(sim, command,
                Format("All %d objects will be deleted; their types stay. Do you really want to "
                       "do this?",
                       sim.ObjectCount()),
                [&sim] { SubmitFromMenu(sim, "del_all"); });
      return true;
    case MenuCommand::RunSimulation: RunOrStop(sim); return true;
    case MenuCommand::ReplayFromStart: sim.History().ReplayFromStart(); return true;
    case MenuCommand::FastForward: sim.History().FastForward(); return true;
    case MenuCommand::PlayFromHere: sim.History().PlayFromHere(); return true;
    case MenuCommand::RecordActions: sim.History().ToggleRecording(); return true;
    case MenuCommand::PauseScript: sim.History().PauseScript(); return true;
    case MenuCommand::StopReplay: sim.History().SetState(ReplayState::Idle); return true;
    case MenuCommand::Reset:
      AskThenDo(sim, command,
                "All object types and all objects will be permanently destroyed, and system "
                "parameters (eg temperature) will return to default values. Do you really want "
                "to do this?",
                [&sim] { sim.RunCommand("reset"); });
      return true;
    case MenuCommand::StartScriptAndSimulation:
      // RunOrStop reads the run state after the replay has been set going, and submits "run" only
      // if the world is still stopped then.
      sim.History().PlayFromHere();
      RunOrStop(sim);
      return true;
    case MenuCommand::StopScriptAndSimulation:
      sim.History().SetState(ReplayState::Idle);
      SubmitFromMenu(sim, "stop");
      return true;
    // Taking the front is valid because MenuState enables this only with exactly one object
    // selected.
    case MenuCommand::Properties: sim.Selection().front()->EditProperties(); return true;
    case MenuCommand::ResolveMultipleSelection: ResolveMultipleSelection(sim); return true;
    // DeleteType and DeleteAllOfType share one function and differ only in the flag.
    case MenuCommand::DeleteType: DeleteTypes(sim, true); return true;
    case MenuCommand::Interactions: SpecifyInteractions(sim); return true;
    case MenuCommand::DeleteAllOfType: DeleteTypes(sim, false); return true;
    case MenuCommand::SystemProperties: EditSystemProperties(sim); return true;
    case MenuCommand::GridSettings: EditGrid(sim); return true;
    case MenuCommand::InsertScriptDelay: InsertScriptDelay(sim); return true;
    case MenuCommand::SizeAndScaling: EditSimulationSize(sim); return true;
    // Draw, TypeProperties and NewType end here and are left to the caller.
    default: return false;
  }
}

}  // namespace talvex
