// File > Save as Student Lesson and Unlock Lesson for Editing.
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "document.h"
#include "main_window.h"

namespace talvex::app {

// Absolute paths are compared first, which also works for files that do not exist yet. Canonical
// paths then see through symbolic links, but they are empty for missing files, so without the
// exists tests two missing files would count as the same. An empty path, as from a document never
// saved, matches nothing.
bool SameFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  const QFileInfo x(a), y(b);
  return x.absoluteFilePath() == y.absoluteFilePath() ||
         (x.exists() && y.exists() && x.canonicalFilePath() == y.canonicalFilePath());
}

void MainWindow::SaveAsStudentLesson(Document* document) {
  const QString title = QStringLiteral("Save as Student Lesson");
  // For gas.vxw the dialog proposes "gas (students).vxw" in the same folder; a document without a
  // path lends its title instead.
  QString name = QFileInfo(document->Path()).completeBaseName();
  if (name.isEmpty()) name = document->Title();
  QString path = QFileDialog::getSaveFileName(
      this, title,
      QFileInfo(document->Path()).dir().filePath(name + QStringLiteral(" (students).vxw")),
      QStringLiteral("Talvex worlds (*.vxw)"));
  if (path.isEmpty()) return;
  // Done before the comparison below, so that typing "gas" while gas.vxw is open is still caught.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".vxw");
  if (SameFile(path, document->Path())) {
    // Locking the teacher's own file would lock the teacher out of it.
    QMessageBox::information(this, title,
                             QStringLiteral("Choose another name: the student lesson is a copy, "
                                            "and this document stays open for editing."));
    return;
  }
  // The world says what failed; nothing partial is left behind.
  if (document->Sim().SaveScript(path.toStdString(), true)) AddRecent(path);
}

void MainWindow::UnlockLesson(Document* document) {
  if (!document->Sim().StudentLesson()) return;
  // No is the default button, so pressing Enter leaves the lesson locked.
  const auto answer = QMessageBox::question(
      this, QStringLiteral("Unlock Lesson for Editing"),
      QStringLiteral("This is a student lesson: it plays, but cannot be changed.\n\nUnlock it for "
                     "editing? Saved, it becomes an ordinary lesson.\n\nThe lock is a classroom "
                     "convenience, not a security feature: anyone can unlock a lesson."),
      QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  if (answer != QMessageBox::Yes) return;
  document->Sim().UnlockStudentLesson();
  UpdateTitles(document);
  AfterCommand(document);
}

}  // namespace talvex::app
