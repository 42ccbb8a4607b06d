#include "document.h"

#include <QFile>
#include <QFileInfo>

#include "session/kept_copy.h"

namespace talvex::app {

Document::Document(QObject* parent) : QObject(parent) {
  m_host =
      std::make_unique<QtUiHost>([this] { return m_window; }, [this] { emit RedrawRequested(); },
                                 [this](bool modified) {
                                   if (modified == m_modified) return;
                                   m_modified = modified;
                                   emit ModifiedChanged(modified);
                                 },
                                 [this] { return Title(); });
  m_sim = std::make_unique<CSim>(m_host.get(), &m_clock);
}

Document::~Document() = default;

bool Document::Open(const QString& path) {
  if (!m_sim->LoadScript(path.toStdString())) return false;
  m_path = path;
  return true;
}

bool Document::Restore(const QString& copy, const QString& originalPath, const QDateTime& kept) {
  QFile file(copy);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (!KeptCopyReadsWhole(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))) {
    return false;
  }
  if (!m_sim->LoadScript(copy.toStdString())) return false;
  m_path = originalPath;
  m_restoredFrom = kept;
  m_host->SetModified(true);
  return true;
}

bool Document::WouldReplaceNewerFile(const QString& path) const {
  if (!m_restoredFrom.isValid() || path != m_path) return false;
  const QFileInfo target(path);
  return target.exists() && target.lastModified() > m_restoredFrom;
}

bool Document::Save(const QString& path) {
  if (!m_sim->SaveScript(path.toStdString())) return false;
  m_path = path;
  m_restoredFrom = QDateTime();  // what is in the file now is this world
  m_host->SetModified(false);
  return true;
}

QString Document::Title() const {
  return m_path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_path).fileName();
}

}  // namespace talvex::app
