// A graph type's name, drawing a graph, its Properties and its tracker.
#include <algorithm>

#include "engine/ask_then.h"
#include "objects/editing_support.h"
#include "objects/graph.h"

namespace talvex {
namespace {

// Both the create and the change command end in this text, so a parameter added here reaches both.
// Every piece ends in a space, which lets the next one be appended without checking what came
// before.
std::string GraphParams(const GraphValues& v) {
  std::string line =
      "xdata " + Quoted(v.xData) + " ydata " + Quoted(v.yData) + " " +
      Format("xleft %f ytop %f xright %f ybottom %f ", v.left, v.top, v.right, v.bottom);
  if (v.hasTitle) line += "title " + Quoted(v.title) + " ";
  if (v.hasXLabel) line += "xlabel " + Quoted(v.xLabel) + " ";
  if (v.hasYLabel) line += "ylabel " + Quoted(v.yLabel) + " ";
  // StyleName is handed a GraphStyle cast from a plain int, so the number is first brought into
  // 0..4: 7 is written as style 4 and -1 as style 0.
  const int style = std::clamp(v.style, 0, 4);
  line += Format("filled %d size %d ", v.filled ? 1 : 0, v.size);
  line += std::string("style ") + CGraph::StyleName(static_cast<GraphStyle>(style)) + " ";
  line += Format("red %d green %d blue %d ", v.colour.r, v.colour.g, v.colour.b);
  return line;
}

GraphValues GraphDialogValues(CSim& sim) {
  GraphValues values;
  values.chooseQuantity = ChooserFor(sim);
  // The marker is drawn from the values passed in at each call, not from a captured copy, so a
  // preview follows the edits made so far.
  values.drawMarker = [](Canvas& canvas, LogicalPoint centre, const GraphValues& v) {
    CGraph::DrawMarker(canvas, centre, static_cast<GraphStyle>(std::clamp(v.style, 0, 4)), v.size,
                       v.filled, v.colour);
  };
  return values;
}

}  // namespace

void CGraphType::EditNewType(const std::string& name) {
  EditTypeName(*m_sim, KindWord(kGraph), nullptr, name);
}

// There is nothing to edit, yet closed still has to run, or a caller waiting for it would never go
// on. It may be empty, hence the test.
void CGraphType::EditTypePropertiesThen(std::function<void()> closed) {
  m_sim->Host().ShowMessage("No type properties to edit for graphs", MessageButtons::Ok);
  if (closed) closed();
}

// A click without a drag is left to the base class. After a drag, DraggedArea fills in the four
// edges of the new graph; when it returns false, no dialog is opened and no command is sent.
int CGraphType::CreateButtonUp() {
  if (!Dragged(*m_sim)) return CObjType::CreateButtonUp();
  GraphValues values = GraphDialogValues(*m_sim);
  if (!DraggedArea(*m_sim, "graph", values.left, values.top, values.right, values.bottom)) return 0;
  CSim& sim = *m_sim;
  // The callbacks hold the simulation and a copy of the name instead of this, so they don't depend
  // on the type object still being there when they run.
  AskThen<GraphValues>(
      sim, values,
      [&sim, name = m_name](const GraphValues& edited) {
        SubmitFromMenu(sim, "graph " + Quoted(name) + " " + GraphParams(edited));
      },
      [&sim] { EndCreation(sim); });
  return 0;
}

// An empty title or label opens with its switch off. The answer goes back as a "change graph"
// command naming the type and id, so the members are not assigned here.
void CGraph::EditProperties() {
  GraphValues values = GraphDialogValues(*m_sim);
  values.hasTitle = !title.empty(), values.title = title;
  values.hasXLabel = !xLabel.empty(), values.xLabel = xLabel;
  values.hasYLabel = !yLabel.empty(), values.yLabel = yLabel;
  values.xData = xData.name, values.yData = yData.name;
  values.style = static_cast<int>(style), values.filled = filled != 0, values.size = size;
  values.colour = {red, green, blue};
  values.left = xleft, values.top = ytop, values.right = xright, values.bottom = ybottom;
  AskAbout<CGraph, GraphValues>(*this, values, [](CGraph& graph, const GraphValues& edited) {
    SubmitFromMenu(*graph.Sim(), "change graph " + Quoted(graph.Type()->Name()) +
                                     Format(" id %ld ", graph.Id()) + GraphParams(edited));
  });
}

bool CGraph::TrackerCorners(LogicalPoint& corner1, LogicalPoint& corner2) const {
  return RectCorners(*m_sim, xleft, ytop, xright, ybottom, corner1, corner2);
}

void CGraph::ApplyTrackedRect(const Tracker&, double newX1, double newY1, double newX2,
                              double newY2, double oldX1, double oldY1, double oldX2, double oldY2,
                              bool resized) {
  ApplyTrackedEdges("graph", *this, newX1, newY1, newX2, newY2, oldX1, oldY1, oldX2, oldY2,
                    resized);
}

}  // namespace talvex
