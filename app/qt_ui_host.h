#pragma once

#include <functional>

#include <QString>

#include "platform/ui_host.h"

class QWidget;

namespace talvex::app {

// What a document's world asks of the desktop: message boxes, the wait
// cursor, redraws, the modified mark and the export file.
class QtUiHost final : public UiHost {
 public:
  // parent: the window message boxes belong to; redraw and modified are
  // called when the world asks for them.
  QtUiHost(std::function<QWidget*()> parent, std::function<void()> redraw,
           std::function<void(bool)> modified, std::function<QString()> title);

  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void RequestRedraw() override;
  void SetModified(bool modified) override;
  std::string DocumentTitle() const override;
  void DispatchOneMessage() override;
  std::optional<std::string> ChooseExportFile(std::string_view defaultName) override;
  std::optional<double> AskNewValue(const NewValueRequest& request) override;
  std::optional<SystemPropertiesValues> EditSystemProperties(
      const SystemPropertiesValues& current) override;
  std::optional<GridValues> EditGrid(const GridValues& current) override;
  std::optional<DrawMoleculesValues> EditDrawMolecules(const DrawMoleculesValues& current) override;
  void ResolveMultipleSelection(const ResolveSelectionRequest& request) override;
  void DeleteTypes(const TypeDeletionRequest& request) override;
  std::optional<MoleculeTypeValues> EditMoleculeType(const MoleculeTypeValues& current,
                                                     bool isNew) override;
  std::optional<WallTypeValues> EditWallType(const WallTypeValues& current, bool isNew) override;
  std::optional<PistonTypeValues> EditPistonType(const PistonTypeValues& current,
                                                 bool isNew) override;
  std::optional<MonitorTypeValues> EditMonitorType(const MonitorTypeValues& current,
                                                   bool isNew) override;
  std::optional<TextboxTypeValues> EditTextboxType(const TextboxTypeValues& current,
                                                   bool isNew) override;
  std::optional<std::string> EditTypeName(std::string_view kindWord,
                                          const std::string& current) override;
  bool AskToInventWallType() override;
  std::optional<size_t> ChooseQuantity(const QuantityChoice& choice) override;
  std::optional<GraphValues> EditGraph(const GraphValues& current) override;
  std::optional<SliderValues> EditSlider(const SliderValues& current) override;
  std::optional<TextboxTextValues> EditTextboxText(const TextboxTextValues& current) override;
  PistonRestAnswer AskPistonRestPosition() override;
  std::optional<MonitorControlValues> EditMonitorControl(
      const MonitorControlValues& current) override;
  std::optional<MoleculeValues> EditMolecule(const MoleculeValues& current) override;
  std::optional<WallValues> EditWall(const WallValues& current) override;
  std::optional<PistonValues> EditPiston(const PistonValues& current) override;
  void SpecifyInteractions(InteractionChoices& choices) override;
  std::optional<LennardJonesValues> EditLennardJones(const LennardJonesValues& current) override;
  std::optional<ReactionValues> EditReaction(const ReactionValues& current) override;
  // The person's setting, kept with the program's settings.
  bool ResolveAfterClick() const override;
  void SetResolveAfterClick(bool on) override;

  // True while a message box or dialog of this host is open.
  bool ModalOpen() const { return m_modalDepth > 0; }

 private:
  std::function<QWidget*()> m_parent;
  std::function<void()> m_redraw;
  std::function<void(bool)> m_modified;
  std::function<QString()> m_title;
  // Runs a dialog with idle processing held off.
  template <class Run>
  auto Modal(Run run) {
    ++m_modalDepth;
    auto result = run();
    --m_modalDepth;
    return result;
  }

  int m_modalDepth = 0;
  int m_waitDepth = 0;
};

}  // namespace talvex::app
