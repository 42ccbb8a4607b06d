#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui_host.h"

namespace talvex {

// A headless UiHost that answers questions from a queue given by the test (or
// with the safe default when the queue is empty) and records what was asked.
class ScriptedUiHost : public UiHost {
 public:
  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons) override;
  void BeginWaitCursor() override {
    ++m_waitDepth;
    ++m_waitCursorShown;
  }
  void EndWaitCursor() override { --m_waitDepth; }
  void RequestRedraw() override { ++m_redraws; }
  void SetModified(bool modified) override { m_modified = modified; }
  std::string DocumentTitle() const override { return m_title; }
  void DispatchOneMessage() override;
  std::optional<std::string> ChooseExportFile(std::string_view defaultName) override;
  // The next queued value, or Cancel; the request is kept for the test.
  std::optional<double> AskNewValue(const NewValueRequest& request) override {
    valueRequests.push_back(request);
    if (m_values.empty()) return std::nullopt;
    const std::optional<double> value = m_values.front();
    m_values.pop_front();
    return value;
  }

  std::optional<SystemPropertiesValues> EditSystemProperties(
      const SystemPropertiesValues& current) override {
    return onSystemProperties ? onSystemProperties(current) : std::nullopt;
  }
  std::optional<GridValues> EditGrid(const GridValues& current) override {
    return onGrid ? onGrid(current) : std::nullopt;
  }

  void ResolveMultipleSelection(const ResolveSelectionRequest& request) override {
    ++resolveShown;
    if (onResolve) onResolve(request);
  }
  bool ResolveAfterClick() const override { return resolveAfterClick; }
  void SetResolveAfterClick(bool on) override { resolveAfterClick = on; }
  std::optional<DrawMoleculesValues> EditDrawMolecules(
      const DrawMoleculesValues& current) override {
    return onDrawMolecules ? onDrawMolecules(current) : std::nullopt;
  }
  std::function<std::optional<DrawMoleculesValues>(const DrawMoleculesValues&)> onDrawMolecules;
  std::function<void(const ResolveSelectionRequest&)> onResolve;
  void DeleteTypes(const TypeDeletionRequest& request) override {
    if (onDeleteTypes) onDeleteTypes(request);
  }
  std::function<void(const TypeDeletionRequest&)> onDeleteTypes;

  // Type dialogs answer through these (Cancel when unset).
  std::optional<MoleculeTypeValues> EditMoleculeType(const MoleculeTypeValues& v,
                                                     bool isNew) override {
    return onMoleculeType ? onMoleculeType(v, isNew) : std::nullopt;
  }
  std::optional<WallTypeValues> EditWallType(const WallTypeValues& v, bool isNew) override {
    return onWallType ? onWallType(v, isNew) : std::nullopt;
  }
  std::optional<PistonTypeValues> EditPistonType(const PistonTypeValues& v, bool isNew) override {
    return onPistonType ? onPistonType(v, isNew) : std::nullopt;
  }
  std::optional<MonitorTypeValues> EditMonitorType(const MonitorTypeValues& v,
                                                   bool isNew) override {
    return onMonitorType ? onMonitorType(v, isNew) : std::nullopt;
  }
  std::optional<TextboxTypeValues> EditTextboxType(const TextboxTypeValues& v,
                                                   bool isNew) override {
    return onTextboxType ? onTextboxType(v, isNew) : std::nullopt;
  }
  std::optional<std::string> EditTypeName(std::string_view kindWord,
                                          const std::string& current) override {
    return onTypeName ? onTypeName(kindWord, current) : std::nullopt;
  }
  bool AskToInventWallType() override { return inventWallType; }
  std::optional<size_t> ChooseQuantity(const QuantityChoice& choice) override {
    return onChooseQuantity ? onChooseQuantity(choice) : std::nullopt;
  }
  std::optional<GraphValues> EditGraph(const GraphValues& v) override {
    return onGraph ? onGraph(v) : std::nullopt;
  }
  std::optional<SliderValues> EditSlider(const SliderValues& v) override {
    return onSlider ? onSlider(v) : std::nullopt;
  }
  std::optional<TextboxTextValues> EditTextboxText(const TextboxTextValues& v) override {
    return onTextboxText ? onTextboxText(v) : std::nullopt;
  }
  PistonRestAnswer AskPistonRestPosition() override { return pistonRest; }
  std::optional<MonitorControlValues> EditMonitorControl(const MonitorControlValues& v) override {
    return onMonitorControl ? onMonitorControl(v) : std::nullopt;
  }
  std::optional<MoleculeValues> EditMolecule(const MoleculeValues& v) override {
    return onMolecule ? onMolecule(v) : std::nullopt;
  }
  std::optional<WallValues> EditWall(const WallValues& v) override {
    return onWall ? onWall(v) : std::nullopt;
  }
  std::optional<PistonValues> EditPiston(const PistonValues& v) override {
    return onPiston ? onPiston(v) : std::nullopt;
  }
  void SpecifyInteractions(InteractionChoices& choices) override {
    if (onInteractions) onInteractions(choices);
  }
  std::optional<LennardJonesValues> EditLennardJones(const LennardJonesValues& v) override {
    return onLennardJones ? onLennardJones(v) : std::nullopt;
  }
  std::optional<ReactionValues> EditReaction(const ReactionValues& v) override {
    return onReaction ? onReaction(v) : std::nullopt;
  }
  std::function<void(InteractionChoices&)> onInteractions;
  std::function<std::optional<LennardJonesValues>(const LennardJonesValues&)> onLennardJones;
  std::function<std::optional<ReactionValues>(const ReactionValues&)> onReaction;
  std::function<std::optional<MonitorControlValues>(const MonitorControlValues&)> onMonitorControl;
  std::function<std::optional<MoleculeValues>(const MoleculeValues&)> onMolecule;
  std::function<std::optional<WallValues>(const WallValues&)> onWall;
  std::function<std::optional<PistonValues>(const PistonValues&)> onPiston;
  std::function<std::optional<size_t>(const QuantityChoice&)> onChooseQuantity;
  std::function<std::optional<GraphValues>(const GraphValues&)> onGraph;
  std::function<std::optional<SliderValues>(const SliderValues&)> onSlider;
  std::function<std::optional<TextboxTextValues>(const TextboxTextValues&)> onTextboxText;
  PistonRestAnswer pistonRest = PistonRestAnswer::SameAsCurrent;
  template <class Values>
  using TypeAnswer = std::function<std::optional<Values>(const Values&, bool)>;
  TypeAnswer<MoleculeTypeValues> onMoleculeType;
  TypeAnswer<WallTypeValues> onWallType;
  TypeAnswer<PistonTypeValues> onPistonType;
  TypeAnswer<MonitorTypeValues> onMonitorType;
  TypeAnswer<TextboxTypeValues> onTextboxType;
  std::function<std::optional<std::string>(std::string_view, const std::string&)> onTypeName;
  bool inventWallType = false;
  int resolveShown = 0;
  bool resolveAfterClick = true;

  // Test controls: the world-wide dialogs answer through these (Cancel when unset).
  std::function<std::optional<SystemPropertiesValues>(const SystemPropertiesValues&)>
      onSystemProperties;
  std::function<std::optional<GridValues>(const GridValues&)> onGrid;
  void QueueValue(std::optional<double> value) { m_values.push_back(value); }
  std::vector<NewValueRequest> valueRequests;
  void QueueAnswer(MessageAnswer answer) { m_answers.push_back(answer); }
  void QueueExportFile(std::optional<std::string> file) {
    m_exportFiles.push_back(std::move(file));
  }
  void SetTitle(std::string title) { m_title = std::move(title); }
  // Called for every dispatched window message (for re-entrancy tests).
  void OnDispatch(std::function<void()> handler) { m_onDispatch = std::move(handler); }

  const std::vector<std::string>& Messages() const { return m_messages; }
  bool Modified() const { return m_modified; }
  int Redraws() const { return m_redraws; }
  int WaitDepth() const { return m_waitDepth; }
  int WaitCursorShown() const { return m_waitCursorShown; }
  int Dispatches() const { return m_dispatches; }

 private:
  std::deque<MessageAnswer> m_answers;
  std::deque<std::optional<std::string>> m_exportFiles;
  std::deque<std::optional<double>> m_values;
  std::vector<std::string> m_messages;
  std::function<void()> m_onDispatch;
  std::string m_title = "Untitled";
  bool m_modified = false;
  int m_redraws = 0;
  int m_waitDepth = 0;
  int m_waitCursorShown = 0;
  int m_dispatches = 0;
};

}  // namespace talvex
