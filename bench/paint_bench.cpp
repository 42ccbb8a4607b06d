// Painting a 500-object world (molecules, walls, a monitor, a graph) into a
// back buffer the size of a maximised window, as the simulation view does on
// every repaint while the world runs.
#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include "engine/sim.h"
#include "engine/world_view.h"
#include "objects/graph.h"
#include "platform/scripted_ui_host.h"
#include "qt_canvas.h"
#include "script/text_format.h"

namespace {

// The world is built once, before the timed loop, so the figure covers only making the canvas and
// drawing.
void PaintBusyWorld(benchmark::State& state) {
  talvex::ScriptedUiHost host;
  talvex::CSim sim(&host);
  for (const char* line :
       {"sim_size left 0 bottom 0 width 8 height 5", "objtype mol name A radius 0.08",
        "objtype wall name W", "wall W x1 0 y1 0 x2 8 y2 0", "wall W x1 8 y1 0 x2 8 y2 5",
        "wall W x1 8 y1 5 x2 0 y2 5", "wall W x1 0 y1 5 x2 0 y2 0", "objtype monitor name M fixer",
        "monitor M xleft 4 xright 7.8 ytop 4.8 ybottom 0.2", "objtype graph name G",
        "graph G xleft 0.2 xright 3 ytop 4.8 ybottom 3 xdata sim:time ydata sim:temperature"}) {
    sim.RunCommand(line);
  }
  // Rows of 26: k = 27 lands at x 0.5, y 0.45, and the last, k = 493, at x 7.7, y 4.7, still
  // inside the 8 by 5 box. With four walls, the monitor and the graph that makes 500 objects.
  for (int k = 0; k < 494; ++k) {
    sim.RunCommand(
        talvex::Format("mol A x %g y %g vx 0 vy 0", 0.2 + 0.3 * (k % 26), 0.2 + 0.25 * (k / 26)));
  }
  // The world never runs here, so the curve's points are put in by hand.
  auto* graph = static_cast<talvex::CGraph*>(sim.FindType("G")->FirstObject());
  for (int k = 0; k < 500; ++k) graph->points.push_back({k * 0.001, 300.0 + k % 17});
  QImage buffer(1280, 800, QImage::Format_RGB32);
  const double ppi = 96;
  // At 96 pixels per inch, 1280 by 800 pixels are 1333 by 833 units after truncation.
  sim.SetViewRect(
      {0, -static_cast<int32_t>(800 * 100 / ppi), static_cast<int32_t>(1280 * 100 / ppi), 0});
  for (auto _ : state) {
    talvex::app::QtCanvas canvas(&buffer, ppi);
    talvex::DrawWorld(sim, canvas);
    // Keeps the compiler from dropping work whose pixels nobody reads.
    benchmark::DoNotOptimize(buffer.constBits());
  }
  state.counters["objects"] = sim.ObjectCount();
}
BENCHMARK(PaintBusyWorld)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must be set before the application object is made, which picks its platform then; no display
  // is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
