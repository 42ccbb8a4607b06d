// Runs a 500-object world in the desktop program for a few seconds on the
// offscreen platform and reports the pace (simulated picoseconds per second of
// wall time; the target is 1) and the longest time the event loop went without
// handling a 10 ms timer (how long input would wait).
#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include "document.h"
#include "main_window.h"
#include "model/obj_type.h"
#include "script/text_format.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5;
  talvex::app::MainWindow window;
  window.show();
  talvex::app::Document* document = window.NewDocument();
  talvex::CSim& sim = document->Sim();
  for (const char* line : {"sim_size left 0 bottom 0 width 8 height 5", "temperature 300",
                           "objtype mol name A radius 0.08 mass 40", "objtype wall name W elastic",
                           "wall W x1 0 y1 0 x2 8 y2 0", "wall W x1 8 y1 0 x2 8 y2 5",
                           "wall W x1 8 y1 5 x2 0 y2 5", "wall W x1 0 y1 5 x2 0 y2 0"}) {
    sim.RunCommand(line);
  }
  const int molecules = argc > 2 ? std::atoi(argv[2]) : 496;
  const int room = talvex::kMaxObjects - sim.ObjectCount();
  if (molecules < 0 || molecules > room) {
    std::fprintf(stderr, "talvex_pace_check: MOLECULES must be 0 to %d (%d objects in all)\n", room,
                 talvex::kMaxObjects);
    // Closed the way a finished run closes, through the event loop.
    document->Host().SetModified(false);
    QTimer::singleShot(0, &application, [] { QApplication::quit(); });
    QApplication::exec();
    return 2;
  }
  // A benchmark never waits for a person: a dialog that opens anyway is
  // refused at once and reported.
  QTimer dialogGuard;
  dialogGuard.setInterval(50);
  QObject::connect(&dialogGuard, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      std::fprintf(stderr, "talvex_pace_check: closed a dialog nobody could answer: %s\n",
                   qPrintable(modal->windowTitle()));
      modal->close();
    }
  });
  dialogGuard.start();
  for (int k = 0; k < molecules; ++k) {
    sim.RunCommand(talvex::Format("mol A x %g y %g speed_thermal 300 direction_random",
                                  0.2 + 0.3 * (k % 26), 0.2 + 0.25 * (k / 26)));
  }
  sim.RunCommand("run");
  window.UpdateActions();

  QElapsedTimer wall;
  wall.start();
  qint64 lastTick = 0, longestGap = 0;
  QTimer probe;
  probe.setInterval(10);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = wall.elapsed();
    longestGap = std::max(longestGap, now - lastTick);
    lastTick = now;
  });
  probe.start();
  const double startTime = sim.ElapsedTime();
  QTimer::singleShot(static_cast<int>(seconds * 1000), &application, [&] {
    // Measured before quitting: quitting closes the document.
    const double simulatedPs = (sim.ElapsedTime() - startTime) * 1000;
    std::printf("objects %d  pace %.3f ps/s  longest wait for input %lld ms\n", sim.ObjectCount(),
                simulatedPs / (static_cast<double>(wall.elapsed()) / 1000),
                static_cast<long long>(longestGap));
    // Quitting closes the window, which would ask to save the world.
    document->Host().SetModified(false);
    QApplication::quit();
  });
  QApplication::exec();
  return 0;
}
