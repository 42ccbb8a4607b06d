#pragma once

// Helpers for driving the desktop program in Qt Test.
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "main_window.h"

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

// Answers each message box that opens, in turn, by pressing Alt and the
// access letter of one of its buttons, as a keyboard user does; keeps the
// boxes' texts. A box beyond the list is left open.
class AccessKeyAnswerer : public QObject {
 public:
  explicit AccessKeyAnswerer(QList<Qt::Key> keys) : m_keys(std::move(keys)) {
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      if (box != m_box) {
        if (m_keys.isEmpty()) return;
        m_box = box;
        m_key = m_keys.takeFirst();
        m_ticks = 0;
        texts << box->text();
        // TALVEX_SCREENSHOTS=folder keeps a picture of each box, to be looked at.
        if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
          box->grab().save(QStringLiteral("%1/box-%2.png")
                               .arg(qEnvironmentVariable("TALVEX_SCREENSHOTS"))
                               .arg(++m_saved));
        }
      }
      // A box is shown before it takes keys: the letter is pressed again
      // until the box goes.
      if (m_ticks++ % 10 != 0) return;
      QApplication::setActiveWindow(box);
      QTest::keyClick(box, m_key, Qt::AltModifier);
    });
    m_timer.start();
  }
  QStringList texts;

 private:
  QTimer m_timer;
  QList<Qt::Key> m_keys;
  QPointer<QMessageBox> m_box;
  Qt::Key m_key = Qt::Key_unknown;
  int m_ticks = 0;
  int m_saved = 0;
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

// Clicks a dialog's button by its text.
inline void Press(QWidget* dialog, const QString& text) {
  for (auto* button : dialog->findChildren<QAbstractButton*>()) {
    if (button->text().remove('&') == text) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
  QFAIL(qPrintable("no button " + text + " in " + dialog->windowTitle()));
}

// Runs handle on the modal dialog of that title once it is open (also one
// opened from inside another dialog's handler); gives up after about four
// seconds. A dialog the handler leaves open (a failed check returns early)
// is closed, so that a failure never hangs the test.
inline void WhenOpen(const QString& title, std::function<void(QWidget*)> handle,
                     int triesLeft = 200) {
  QTimer::singleShot(20, [title, handle = std::move(handle), triesLeft]() mutable {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog != nullptr && dialog->windowTitle() == title) {
      if (!qEnvironmentVariableIsEmpty("TALVEX_SCREENSHOTS")) {
        dialog->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + "/dialog-" +
                            title.toLower().replace(' ', '-') + ".png");
      }
      QPointer<QWidget> open(dialog);
      handle(dialog);
      if (open != nullptr && open->isVisible()) open->close();
    } else if (triesLeft > 0) {
      WhenOpen(title, std::move(handle), triesLeft - 1);
    }
  });
}

// A new main window on cleared settings, shown (size: its size, if valid).
// The caller waits for it to be exposed.
inline std::unique_ptr<MainWindow> ShowNewMainWindow(QSize size = QSize()) {
  QSettings().clear();
  auto window = std::make_unique<MainWindow>();
  if (size.isValid()) window->resize(size);
  window->show();
  return window;
}

// Closes the main window, discarding unsaved changes without asking.
inline void CloseWithoutSaving(std::unique_ptr<MainWindow>& window) {
  MessageBoxAnswerer answer(QMessageBox::No);
  window->close();
  window.reset();
}

}  // namespace talvex::app::testing
