/*
 * Ties a lesson's session to its Qt host and turns the host's callbacks into signals; file work
 * goes to the session, with paths as UTF-8.
 */
#include "document.h"

namespace talvex::app {

// The host comes first because the session takes a pointer to it; its callbacks use m_session, so
// they may run only once that is set.
Document::Document(QObject* parent) : QObject(parent) {
  m_host =
      std::make_unique<QtUiHost>([this] { return m_window; }, [this] { emit RedrawRequested(); },
                                 [this](bool modified) {
                                   // Signals real changes only.
                                   if (modified == m_session->Modified()) return;
                                   m_session->SetModified(modified);
                                   emit ModifiedChanged(modified);
                                 },
                                 [this] { return Title(); });
  m_session = std::make_unique<DocumentSession>(m_host.get(), &m_clock);
}

// Members go in reverse order: the session before the clock and host it points to.
Document::~Document() = default;

bool Document::Open(const QString& path) { return m_session->Open(path.toStdString()); }

bool Document::Restore(const QString& copy, const QString& originalPath, const QDateTime& kept) {
  return m_session->Restore(copy.toStdString(), originalPath.toStdString(),
                            kept.toMSecsSinceEpoch());
}

bool Document::WouldReplaceNewerFile(const QString& path) const {
  return m_session->WouldReplaceNewerFile(path.toStdString());
}

bool Document::Save(const QString& path) { return m_session->SaveTo(path.toStdString()); }

}  // namespace talvex::app
