#include "objects/graph.h"

#include <algorithm>
#include <cmath>

#include "engine/file_write.h"
#include "engine/sim.h"
#include "platform/ui_host.h"
#include "script/text_format.h"

namespace talvex {
namespace {

constexpr ParamDesc kTypeTable[] = {
    {"name", ValueType::String, Role::Parameter, kw::name, 1, 24},
};

constexpr ParamDesc kGraphTable[] = {
    {"id", ValueType::Long, Role::Parameter, kw::id, 0, 2e9},
    {"xleft", ValueType::Double, Role::Parameter, kw::xleft, -10, 10},
    {"xright", ValueType::Double, Role::Parameter, kw::xright, -10, 10},
    {"ytop", ValueType::Double, Role::Parameter, kw::ytop, -10, 10},
    {"ybottom", ValueType::Double, Role::Parameter, kw::ybottom, -10, 10},
    {"xdata", ValueType::String, Role::Parameter, kw::xdata, 1, 64},
    {"ydata", ValueType::String, Role::Parameter, kw::ydata, 1, 64},
    {"title", ValueType::String, Role::Parameter, kw::title, 0, 40},
    {"xlabel", ValueType::String, Role::Parameter, kw::xlabel, 0, 30},
    {"ylabel", ValueType::String, Role::Parameter, kw::ylabel, 0, 30},
    {"style", ValueType::String, Role::Parameter, kw::style, 1, 10},
    {"filled", ValueType::Int, Role::Parameter, kw::filled, 0, 1},
    {"size", ValueType::Int, Role::Parameter, kw::size, 1, 50},
    {"red", ValueType::Byte, Role::Parameter, kw::red, 0, 255},
    {"green", ValueType::Byte, Role::Parameter, kw::green, 0, 255},
    {"blue", ValueType::Byte, Role::Parameter, kw::blue, 0, 255},
};

constexpr const char* kStyleNames[] = {"circle", "criss", "cross", "square", "triangle"};

}  // namespace

ParamTable CGraphType::GetParamTable() const { return kTypeTable; }

Status CGraphType::ReadParams(std::string_view& src, std::string& msgs) {
  ParamValue value;
  KeywordId id = kw::nothing_left;
  Status status = ParseKeyword(src, msgs, id, value);
  while (id != kw::nothing_left && status != kError) {
    if (id == kw::name) {
      m_name = value.s;
    } else {
      status |= ConfusedNear(msgs, src);
      break;
    }
    status |= ParseKeyword(src, msgs, id, value);
  }
  return status;
}

Status CGraphType::GetParamValue(KeywordId id, ParamValue& value) const {
  if (id != kw::name) return kError;
  value.s = m_name;
  return kOk;
}

std::unique_ptr<CSimObject> CGraphType::NewObject() { return std::make_unique<CGraph>(this); }

void CGraphType::RecalcScaling() {
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    static_cast<CGraph*>(object)->plotValid = false;
  }
}

void CGraphType::CollectSamples(double t) {
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    static_cast<CGraph*>(object)->CollectSample(t);
  }
}

CGraph::CGraph(CObjType* type) : CSimObject(type) {}

void CGraph::CollectSample(double t) {
  if (t >= bucketStart + kBucketWidth) {
    if (points.size() >= kMaxPoints) {
      points.erase(points.begin(), points.begin() + kTrimPoints);
      plotValid = false;
    }
    if (sampleCount > 0) points.push_back({sumX / sampleCount, sumY / sampleCount});
    sumX = sumY = 0;
    sampleCount = 0;
    bucketStart += kBucketWidth;
    if (t - bucketStart > kBucketWidth) bucketStart = std::floor(t / kBucketWidth) * kBucketWidth;
  }
  // Headless worlds are never redrawn, so references also bind here.
  if (!xData.Bound()) xData.Bind(m_sim->Quantities());
  if (!yData.Bound()) yData.Bind(m_sim->Quantities());
  if (xData.Bound() && yData.Bound()) {
    sumX += xData.Target()->Value();
    sumY += yData.Target()->Value();
    ++sampleCount;
  }
}

ParamTable CGraph::GetParamTable() const { return kGraphTable; }

const char* CGraph::StyleName(GraphStyle style) {
  const int index = static_cast<int>(style);
  return (index >= 0 && index < 5) ? kStyleNames[index] : "criss";
}

Status CGraph::ReadParams(std::string_view& src, std::string& msgs) {
  plotValid = false;
  clearButton.Register(m_world);
  saveButton.Register(m_world);
  unsigned got = 0;
  enum : unsigned { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8, kTitle = 16, kXLabel = 32,
                    kYLabel = 64, kStyle = 128, kFilled = 256, kSize = 512, kRed = 1024,
                    kGreen = 2048, kBlue = 4096 };
  std::string styleText;
  ParamValue value;
  KeywordId id = kw::nothing_left;
  Status status = ParseKeyword(src, msgs, id, value);
  while (id != kw::nothing_left && status != kError) {
    switch (id) {
      case kw::id: m_id = value.l; break;
      case kw::xleft: xleft = value.d, got |= kLeft; break;
      case kw::xright: xright = value.d, got |= kRight; break;
      case kw::ytop: ytop = value.d, got |= kTop; break;
      case kw::ybottom: ybottom = value.d, got |= kBottom; break;
      case kw::xdata:
        if (xData.name != value.s) xData.Unbind();
        xData.name = value.s;
        break;
      case kw::ydata:
        if (yData.name != value.s) yData.Unbind();
        yData.name = value.s;
        break;
      case kw::title: title = value.s, got |= kTitle; break;
      case kw::xlabel: xLabel = value.s, got |= kXLabel; break;
      case kw::ylabel: yLabel = value.s, got |= kYLabel; break;
      case kw::style: styleText = value.s, got |= kStyle; break;
      case kw::filled: filled = value.i, got |= kFilled; break;
      case kw::size: size = value.i, got |= kSize; break;
      case kw::red: red = value.b, got |= kRed; break;
      case kw::green: green = value.b, got |= kGreen; break;
      case kw::blue: blue = value.b, got |= kBlue; break;
      default: status |= ConfusedNear(msgs, src); break;
    }
    if (status == kError) return status;
    status |= ParseKeyword(src, msgs, id, value);
  }
  if (status == kError) return status;

  struct Edge {
    unsigned flag;
    double* field;
    double value;
    const char* message;
  };
  for (const Edge& edge : {Edge{kLeft, &xleft, 0, "warning: inserted 0 as missing xleft; "},
                           Edge{kRight, &xright, 2, "warning: inserted 2 as missing xright; "},
                           Edge{kTop, &ytop, 2, "warning: inserted 2 as missing ytop; "},
                           Edge{kBottom, &ybottom, 0, "warning: inserted 0 as missing ybottom; "}}) {
    if (!(got & edge.flag)) {
      *edge.field = edge.value;
      msgs += edge.message;
      status |= kWarning;
    }
  }
  if (!(got & kTitle)) title.clear();
  if (!(got & kXLabel)) xLabel.clear();
  if (!(got & kYLabel)) yLabel.clear();
  if (!(got & kFilled)) filled = 0;
  if (!(got & kSize)) size = 10;
  if (!(got & kRed)) red = 0;
  if (!(got & kGreen)) green = 0;
  if (!(got & kBlue)) blue = 0;
  style = GraphStyle::Criss;
  if (got & kStyle) {
    bool known = false;
    for (int k = 0; k < 5; ++k) {
      if (styleText == kStyleNames[k]) {
        style = static_cast<GraphStyle>(k);
        known = true;
      }
    }
    if (!known) {
      msgs += "style unknown, using criss; ";
      status |= kWarning;
    }
  }
  return status;
}

Status CGraph::GetParamValue(KeywordId id, ParamValue& value) const {
  switch (id) {
    case kw::id: value.l = m_id; return kOk;
    case kw::xleft: value.d = xleft; return kOk;
    case kw::xright: value.d = xright; return kOk;
    case kw::ytop: value.d = ytop; return kOk;
    case kw::ybottom: value.d = ybottom; return kOk;
    case kw::xdata: value.s = xData.name; return kOk;
    case kw::ydata: value.s = yData.name; return kOk;
    case kw::title: value.s = title; return kOk;
    case kw::xlabel: value.s = xLabel; return kOk;
    case kw::ylabel: value.s = yLabel; return kOk;
    case kw::style: value.s = StyleName(style); return kOk;
    case kw::filled: value.i = filled; return kOk;
    case kw::size: value.i = size; return kOk;
    case kw::red: value.b = red; return kOk;
    case kw::green: value.b = green; return kOk;
    case kw::blue: value.b = blue; return kOk;
    default: return kError;
  }
}

bool CGraph::IntersectsRect(double left, double bottom, double right, double top) const {
  return RectanglesOverlap(left, bottom, right, top, xleft, ybottom, xright, ytop);
}

void CGraph::MoveBy(double dx, double dy) {
  xleft += dx, xright += dx;
  ytop += dy, ybottom += dy;
  plotValid = false;
}

std::string CGraph::ExportText(const std::string& documentTitle, const std::tm& when) const {
  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const auto units = [](const QuantityRef& ref) {
    return ref.Bound() ? ref.Target()->Units() : std::string("units unavailable");
  };
  std::string text = "Data saved from Talvex for Windows document " + documentTitle + " at " +
                     Format("%2.2d:%2.2d on %2.2d", when.tm_hour, when.tm_min, when.tm_mday) + "-" +
                     kMonths[std::clamp(when.tm_mon, 0, 11)] + "-" + Format("%d", when.tm_year + 1900) + "\n";
  text += xData.name + "\t" + yData.name + "\n";
  text += xLabel + "\t" + yLabel + "\n";
  text += units(xData) + "\t" + units(yData) + "\n";
  text += "\n";
  for (const Point& point : points) text += Format("%g\t%g\n", point.x, point.y);
  return text;
}

void CGraph::ExportData() {
  UiHost& host = m_sim->Host();
  if (points.empty()) {
    host.ShowMessage("Sorry, no data to save as yet", MessageButtons::Ok);
    return;
  }
  const std::optional<std::string> file = host.ChooseExportFile("data.txt");
  if (!file) return;
  const std::time_t now = std::time(nullptr);
  const std::tm local = *std::localtime(&now);
  if (WriteFileAtomically(*file, ExportText(host.DocumentTitle(), local)) != FileWriteResult::Ok) {
    host.ShowMessage("Couldn't save to file -- may be in use by another program, or disk full or read only.",
                     MessageButtons::Ok);
  }
}

void CGraph::ClearData() {
  points.clear();
  lastDrawn = -1;
  sumX = sumY = 0;
  sampleCount = 0;
  firstPoint = true;
  plotValid = false;
}

}  // namespace talvex
