/*
 * Keeps a graph's settings, gathers its samples and exports them; drawing the plot is separate. At
 * the end of a step the type hands the time to its graphs, which add the two quantities' values to
 * running sums and turn a finished bucket into one averaged point. Those points are what the
 * export writes and the plot shows. Parameter lines are read through a keyword table, with the
 * quantity names and the marker style handled by hand. Reading a line, moving, clearing and
 * trimming reset plotValid, so that the next repaint builds the image anew.
 */
#include "objects/graph.h"

#include <algorithm>
#include <cmath>

#include "engine/file_write.h"
#include "engine/sim.h"
#include "model/kind_cast.h"
#include "platform/ui_host.h"
#include "script/text_format.h"

namespace talvex {
namespace {

constexpr ParamDesc kTypeTable[] = {
    CObjType::kNameParam,
};

// The xdata, ydata and style entries name no member, so ReadKeyword and GetKeywordValue must each
// have a case for them; the Param entries are tied to their fields here.
constexpr ParamDesc kGraphTable[] = {
    CSimObject::kIdParam,
    Param<&CGraph::xleft>("xleft", kw::xleft, -10, 10),
    Param<&CGraph::xright>("xright", kw::xright, -10, 10),
    Param<&CGraph::ytop>("ytop", kw::ytop, -10, 10),
    Param<&CGraph::ybottom>("ybottom", kw::ybottom, -10, 10),
    // An unset quantity is written as "" and reads back as unset.
    {"xdata", ValueType::String, Role::Parameter, kw::xdata, 0, 64},
    {"ydata", ValueType::String, Role::Parameter, kw::ydata, 0, 64},
    Param<&CGraph::title>("title", kw::title, 0, 40),
    Param<&CGraph::xLabel>("xlabel", kw::xlabel, 0, 30),
    Param<&CGraph::yLabel>("ylabel", kw::ylabel, 0, 30),
    {"style", ValueType::String, Role::Parameter, kw::style, 1, 10},
    Param<&CGraph::filled>("filled", kw::filled, 0, 1),
    Param<&CGraph::size>("size", kw::size, 1, 50),
    Param<&CGraph::red>("red", kw::red, 0, 255),
    Param<&CGraph::green>("green", kw::green, 0, 255),
    Param<&CGraph::blue>("blue", kw::blue, 0, 255),
};

// Indexed by the value of GraphStyle, both when reading and when writing: "square" at index 3 is
// GraphStyle::Square. A new style needs its word at the matching place.
constexpr const char* kStyleNames[] = {"circle", "criss", "cross", "square", "triangle"};

}  // namespace

ParamTable CGraphType::GetParamTable() const { return kTypeTable; }

std::unique_ptr<CSimObject> CGraphType::NewObject() { return std::make_unique<CGraph>(this); }

// Only marks the images as stale; the next DrawObjects rebuilds them under the new mapping.
void CGraphType::RecalcScaling() {
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    KindCast<CGraph>(object)->plotValid = false;
  }
}

void CGraphType::CollectSamples(double t) {
  for (CSimObject* object = FirstObject(); object != nullptr; object = object->Next()) {
    KindCast<CGraph>(object)->CollectSample(t);
  }
}

CGraph::CGraph(CObjType* type) : WithWorld(type) {}

// The old bucket is closed before the new sample is added, so a sample at the very end of a bucket
// counts towards the next one. A bucket without samples makes no point, which also avoids dividing
// by zero.
void CGraph::CollectSample(double t) {
  if (t >= bucketStart + kBucketWidth) {
    if (points.size() >= kMaxPoints) {
      // Dropping 20 points at once means the erase and the full redraw come once in 20 new points
      // instead of with each one. The redraw is needed because the image still holds the dropped
      // markers and lastDrawn is an index into points.
      points.erase(points.begin(), points.begin() + kTrimPoints);
      plotValid = false;
    }
    if (sampleCount > 0) points.push_back({sumX / sampleCount, sumY / sampleCount});
    sumX = sumY = 0;
    sampleCount = 0;
    bucketStart += kBucketWidth;
    // After a gap the start jumps to the bucket that holds t instead of stepping through empty
    // ones: from 0 with t = 0.0105, the start goes to 0.001, is still 0.0095 behind, and becomes
    // 0.010.
    if (t - bucketStart > kBucketWidth) bucketStart = std::floor(t / kBucketWidth) * kBucketWidth;
  }
  // Headless worlds are never redrawn, so references also bind here.
  if (!xData.Bound()) xData.Bind(m_sim->Quantities());
  if (!yData.Bound()) yData.Bind(m_sim->Quantities());
  if (xData.Bound() && yData.Bound()) {
    const double x = xData.Target()->Value(), y = yData.Target()->Value();
    // A sample that is not a number would make axes without end.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    sumX += x;
    sumY += y;
    ++sampleCount;
  }
}

ParamTable CGraph::GetParamTable() const { return kGraphTable; }

const char* CGraph::StyleName(GraphStyle style) {
  // A value outside the names is written as "criss", the same fallback ReadParams uses for an
  // unknown word.
  const int index = static_cast<int>(style);
  return (index >= 0 && index < static_cast<int>(std::size(kStyleNames))) ? kStyleNames[index]
                                                                          : "criss";
}

std::span<const char* const> CGraph::StyleNames() { return kStyleNames; }

ParamTable CGraph::ObjectTable() { return kGraphTable; }

Status CGraph::ReadParams(std::string_view& src, std::string& msgs) {
  // Reset before anything is read, so that the plot is rebuilt even if the line fails halfway, and
  // no style word from an earlier line is left over.
  plotValid = false;
  m_styleText.clear();
  KeywordSet given;
  Status status = ReadKeywords(src, msgs, &given);
  if (status == kError) return status;

  status |= SupplyMissing<double>(
      given,
      {{kw::xleft, &xleft, 0, "warning: inserted 0 as missing xleft; "},
       {kw::xright, &xright, 2, "warning: inserted 2 as missing xright; "},
       {kw::ytop, &ytop, 2, "warning: inserted 2 as missing ytop; "},
       {kw::ybottom, &ybottom, 0, "warning: inserted 0 as missing ybottom; "}},
      msgs);
  // Appearance left out of a line goes back to the defaults, silently.
  if (!given.Has(kw::title)) title.clear();
  if (!given.Has(kw::xlabel)) xLabel.clear();
  if (!given.Has(kw::ylabel)) yLabel.clear();
  if (!given.Has(kw::filled)) filled = 0;
  if (!given.Has(kw::size)) size = 10;
  if (!given.Has(kw::red)) red = 0;
  if (!given.Has(kw::green)) green = 0;
  if (!given.Has(kw::blue)) blue = 0;
  style = GraphStyle::Criss;
  // The word is matched only after the whole line is read. Matching is exact, so "Circle" is
  // unknown: the graph gets criss and the status a warning, but the line still counts.
  if (given.Has(kw::style)) {
    bool known = false;
    for (int k = 0; k < static_cast<int>(std::size(kStyleNames)); ++k) {
      if (m_styleText == kStyleNames[k]) {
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

// Only the style word is stored here; ReadParams turns it into a style. Keywords without a case go
// on to the base class.
Status CGraph::ReadKeyword(const ParamDesc& desc, const ParamValue& value, std::string_view& src,
                           std::string& msgs) {
  switch (desc.id) {
    case kw::xdata: xData.SetName(value.s); return kOk;
    case kw::ydata: yData.SetName(value.s); return kOk;
    case kw::style: m_styleText = value.s; return kOk;
    default: return CSimObject::ReadKeyword(desc, value, src, msgs);
  }
}

Status CGraph::GetKeywordValue(KeywordId id, ParamValue& value) const {
  switch (id) {
    case kw::xdata: value.s = xData.name; return kOk;
    case kw::ydata: value.s = yData.name; return kOk;
    case kw::style: value.s = StyleName(style); return kOk;
    default: return CSimObject::GetKeywordValue(id, value);
  }
}

bool CGraph::IntersectsRect(double left, double bottom, double right, double top) const {
  return RectanglesOverlap(left, bottom, right, top, xleft, ybottom, xright, ytop);
}

// The edges move by the same amounts, so the size is kept; the image has to be rebuilt because it
// remembers its place in the view.
void CGraph::MoveBy(double dx, double dy) {
  xleft += dx, xright += dx;
  ytop += dy, ybottom += dy;
  plotValid = false;
}

std::string CGraph::ExportText(const std::string& documentTitle, const std::tm& when) const {
  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Units come from the quantity itself, so an unbound reference can only give the substitute
  // text.
  const auto units = [](const QuantityRef& ref) {
    return ref.Bound() ? ref.Target()->Units() : std::string("units unavailable");
  };
  // The fields of std::tm need adjusting: months count from 0, which suits the table, and years
  // from 1900. Hour 9 and minute 5 are written as 09:05.
  std::string text = "Data saved from Talvex for Windows document " + documentTitle + " at " +
                     Format("%2.2d:%2.2d on %2.2d", when.tm_hour, when.tm_min, when.tm_mday) + "-" +
                     kMonths[std::clamp(when.tm_mon, 0, 11)] + "-" +
                     Format("%d", when.tm_year + 1900) + "\n";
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
  // No file chosen means the person cancelled, so nothing is written and nothing is said.
  if (!file) return;
  const std::time_t now = std::time(nullptr);
  // Copied at once, since localtime returns a pointer to storage that a later call may overwrite.
  const std::tm local = *std::localtime(&now);
  if (WriteFileAtomically(*file, ExportText(host.DocumentTitle(), local)) != FileWriteResult::Ok) {
    host.ShowMessage(
        "Couldn't save to file -- may be in use by another program, or disk full or read only.",
        MessageButtons::Ok);
  }
}

// The sums go too, so that no sample from before the clearing enters the next point. Setting
// firstPoint makes UpdatePlot fit new axes to the first point that follows.
void CGraph::ClearData() {
  points.clear();
  lastDrawn = -1;
  sumX = sumY = 0;
  sampleCount = 0;
  firstPoint = true;
  plotValid = false;
}

}  // namespace talvex
