#pragma once

// Helpers for driving the desktop program in Qt Test.
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace talvex::app::testing {

// Answers the next message box that opens with the given button, and keeps
// its text for the test to read.
class MessageBoxAnswerer : public QObject {
 public:
  explicit MessageBoxAnswerer(QMessageBox::StandardButton answer) : m_answer(answer) {
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      texts << box->text();
      if (QAbstractButton* button = box->button(m_answer)) {
        button->click();
      } else {
        box->accept();
      }
    });
    m_timer.start();
  }
  QStringList texts;

 private:
  QTimer m_timer;
  QMessageBox::StandardButton m_answer;
};

inline QString WriteWorld(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  const QString path = dir.filePath(name);
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(text);
  return path;
}

// Runs the event loop (and so the idle loop) until done or the time is up.
inline bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QTest::qWait(10);
  return done();
}

}  // namespace talvex::app::testing
