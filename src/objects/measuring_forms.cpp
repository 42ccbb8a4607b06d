/*
 * Describes the dialogs of graphs, sliders, slider values and textboxes as tables of fields bound
 * to members of a values structure. Each form is a function-local static, built on the first call
 * and shared by every later opening, so it holds no dialog state: what the user edits lives in the
 * values passed to the callbacks. Buttons change those values, through a chooser the values carry
 * where a quantity is picked, and then call done; notes and previews are worked out afresh from
 * them. Because the forms outlive the calls that build them, their callbacks must not refer to
 * locals of those calls.
 */
#include "objects/measuring_forms.h"

#include <algorithm>
#include <string>

#include "engine/world_dialogs.h"
#include "objects/form_parts.h"
#include "objects/graph.h"
#include "script/text_format.h"

namespace talvex {

using namespace form_parts;

namespace {

constexpr std::string_view kHelp = "measuring";

// A check box that switches on the text after it.
template <class V>
FormField<V> Switch(std::string_view label, std::string_view name, bool V::*on,
                    std::string_view group = {}) {
  FieldInfo info = InGroup(WidgetInfo(FieldWidget::Check, label, name), group);
  info.labelsNext = true;
  return {.info = info, .member = on};
}
// The field is enabled by the bool passed as on, so it must be the same member that the matching
// Switch edits; otherwise the check box would have no effect on this text.
template <class V>
FormField<V> SwitchedText(std::string_view label, std::string_view name, std::string V::*text,
                          bool V::*on, int length, std::string_view group = {}) {
  FieldInfo info = InGroup(WidgetInfo(FieldWidget::Text, label, name), group);
  info.maxLength = length;
  return {.info = info, .member = text, .enabledBy = on};
}

// One axis of a graph: its quantity, the button choosing it and its label.
template <std::string GraphValues::*Data>
FormField<GraphValues> AxisData(std::string_view group, std::string_view letter) {
  // The letter is copied into a std::string because the callback lives as long as the static form,
  // while a string_view would depend on its source staying alive.
  return {.info = InGroup(WidgetInfo(FieldWidget::Note, {}, {}), group),
          .text = [letter = std::string(letter)](const GraphValues& v) {
            // With no quantity chosen, the letter "X" gives "(Please select X data)"; otherwise
            // the quantity's name is shown as it is.
            return (v.*Data).empty() ? "(Please select " + letter + " data)" : v.*Data;
          }};
}
template <std::string GraphValues::*Data, std::string GraphValues::*Label>
FormField<GraphValues> AxisButton(std::string_view group, std::string_view label,
                                  std::string_view name) {
  // Without a chooser, done runs at once and nothing changes. With one, done runs inside the
  // answer, after the name and label are stored, so whatever it refreshes sees the new values.
  return {.info = InGroup(WidgetInfo(FieldWidget::Button, label, name), group),
          .press = [](GraphValues& v, std::function<void()> done) {
            if (!v.chooseQuantity) return done();
            // The answer refers to v itself and writes into it, so the values must stay alive and
            // in place until the chooser has finished. done is copied, since the parameter is gone
            // by then.
            v.chooseQuantity(2, v.*Data, [&v, done](const QuantityInfo& chosen) {
              v.*Data = chosen.name;
              // A new choice replaces the axis label as well, including one the user typed, so
              // that the label describes the quantity now plotted.
              v.*Label = AxisLabelFor(chosen);
              done();
            });
          }};
}

FieldInfo Corner(std::string_view label, std::string_view name) {
  return InGroup(NumberInfo(label, 3, name), "Position (nm)");
}

}  // namespace

const Form<GraphValues>& GraphForm() {
  using V = GraphValues;
  // The size and the four edges have no limits written here. They carry a keyword instead, and the
  // form carries the graph's parameter table for WithLimits to work with.
  static const Form<V> form = WithLimits(Form<V>{
      .title = "Graph Properties",
      .helpTopic = kHelp,
      .table = CGraph::ObjectTable(),
      .fields = {
          Switch<V>("Graph Title:", "HasTitle", &V::hasTitle),
          SwitchedText<V>("Graph Title:", "Title", &V::title, &V::hasTitle, 40),
          AxisButton<&V::xData, &V::xLabel>("X-Axis", "Select X Data", "SelectX"),
          AxisData<&V::xData>("X-Axis", "X"),
          Switch<V>("Label:", "HasXLabel", &V::hasXLabel, "X-Axis"),
          SwitchedText<V>("X-Axis Label:", "XLabel", &V::xLabel, &V::hasXLabel, 30, "X-Axis"),
          AxisButton<&V::yData, &V::yLabel>("Y-Axis", "Select Y Data", "SelectY"),
          AxisData<&V::yData>("Y-Axis", "Y"),
          Switch<V>("Label:", "HasYLabel", &V::hasYLabel, "Y-Axis"),
          SwitchedText<V>("Y-Axis Label:", "YLabel", &V::yLabel, &V::hasYLabel, 30, "Y-Axis"),
          {.info = InGroup(
               ChoiceInfo(FieldWidget::Choice, "Style:",
                          {CGraph::StyleNames().begin(), CGraph::StyleNames().end()}, "Style"),
               "Data Points"),
           .member = &V::style},
          {.info = InGroup(WidgetInfo(FieldWidget::Check, "Filled", "Filled"), "Data Points"),
           .member = &V::filled},
          {.info = InGroup(WidgetInfo(FieldWidget::Whole, "Size (pixels):", "Size"), "Data Points"),
           .member = &V::size,
           .keyword = kw::size},
          {.info = InGroup(WidgetInfo(FieldWidget::Colour, "Colour:", "Colour"), "Data Points"),
           .member = &V::colour},
          {.info = InGroup(WidgetInfo(FieldWidget::Preview, "Marker:", "preview"), "Data Points"),
           .draw =
               [](const V& v, Canvas& canvas, LogicalPoint a, LogicalPoint b) {
                 // The marker is centred in the preview box: corners (0, 0) and (40, 20) put it at
                 // (20, 10). Values without a drawMarker leave the box empty.
                 if (v.drawMarker) v.drawMarker(canvas, {(a.x + b.x) / 2, (a.y + b.y) / 2}, v);
               }},
          {.info = Corner("X-Left:", "Left"), .member = &V::left, .keyword = kw::xleft},
          {.info = Corner("Y-Top:", "Top"), .member = &V::top, .keyword = kw::ytop},
          {.info = Corner("X-Right:", "Right"), .member = &V::right, .keyword = kw::xright},
          {.info = Corner("Y-Bottom:", "Bottom"), .member = &V::bottom, .keyword = kw::ybottom},
      }});
  return form;
}

const Form<SliderValues>& SliderForm() {
  using V = SliderValues;
  // A name alone is not enough: the quantity must also have been found. The two notes and the
  // form's acceptable test share this rule, so the form can't be accepted while the notes ask for
  // a quantity.
  const auto found = [](const V& v) { return v.quantityFound && !v.quantity.empty(); };
  // The scale lies within the quantity's own range.
  const auto range = [](const V& v) {
    // The ends are sorted because a range may be stored the other way round: rangeMin 5 and
    // rangeMax -5 still give the limits -5 to 5.
    return FieldLimits{std::min(v.rangeMin, v.rangeMax), std::max(v.rangeMin, v.rangeMax)};
  };
  // Makes both scale fields, so they share one rule: enabled once a quantity is found and limited
  // by its range. range is captured by copy because the field outlives this call.
  const auto scale = [range](std::string_view label, std::string_view name, double V::*member) {
    return FormField<V>{.info = NumberInfo(label, 4, name),
                        .member = member,
                        .enabledBy = &V::quantityFound,
                        .limits = range};
  };
  static const Form<V> form{
      .title = "Slider Properties",
      .helpTopic = kHelp,
      .fields =
          {
              Switch<V>("Title:", "HasTitle", &V::hasTitle),
              SwitchedText<V>("Title:", "Title", &V::title, &V::hasTitle, 32),
              {.info = WidgetInfo(FieldWidget::Button, "Select Quantity to Control...", "Select"),
               .press =
                   [](V& v, std::function<void()> done) {
                     if (!v.chooseQuantity) return done();
                     // Choosing a quantity starts the slider afresh: the scale becomes the
                     // quantity's whole range and the title its description, replacing earlier
                     // entries. All of this is set before done runs.
                     v.chooseQuantity(1, v.quantity, [&v, done](const QuantityInfo& chosen) {
                       v.quantity = chosen.name, v.units = chosen.units, v.quantityFound = true;
                       v.rangeMin = chosen.min, v.rangeMax = chosen.max;
                       v.scaleMin = chosen.min, v.scaleMax = chosen.max;
                       // The cut at 32 matches the length allowed in the Title field above, so
                       // change both together. A shorter description is taken whole.
                       v.title = chosen.description.substr(0, 32);
                       done();
                     });
                   }},
              {.info = WidgetInfo(FieldWidget::Note, {}, "Selected"),
               .text =
                   [found](const V& v) {
                     return found(v) ? "Selected: " + v.quantity
                                     : std::string("(Please select quantity to control)");
                   }},
              {.info = WidgetInfo(FieldWidget::Note, {}, "Units"),
               .text =
                   [found](const V& v) {
                     return found(v) ? "Units: " + v.units
                                     : std::string("Units: (nothing selected)");
                   }},
              scale("Minimum Scale Value:", "Minimum", &V::scaleMin),
              scale("Maximum Scale Value:", "Maximum", &V::scaleMax),
          },
      .acceptable = found,
  };
  return form;
}

const Form<SliderValueValues>& SliderValueForm() {
  using V = SliderValueValues;
  static const Form<V> form{
      .title = "Enter New Value",
      .helpTopic = kHelp,
      .fields = {
          {.info = WidgetInfo(FieldWidget::Note, {}, "Range"),
           .text =
               [](const V& v) {
                 // The note shows the two values as stored, while the limits below are sorted.
                 // With minimum 10 and maximum 2 it reads "Minimum Value = 10", and the field
                 // accepts 2 to 10.
                 return "Minimum Value = " + FormatG(v.minimum) + " " + v.units +
                        "\nMaximum Value = " + FormatG(v.maximum) + " " + v.units;
               }},
          {.info = NumberInfo("New value:", 6, "Value"),
           .member = &V::current,
           .limits =
               [](const V& v) {
                 return FieldLimits{std::min(v.minimum, v.maximum), std::max(v.minimum, v.maximum)};
               }},
      }};
  return form;
}

// The text is plain, with quantities marked only by the dollar signs around their names, so the
// Insert button needs nothing more than string editing.
const Form<TextboxTextValues>& TextboxTextForm() {
  using V = TextboxTextValues;
  static const Form<V> form{
      .title = "Edit Textbox",
      .intro =
          "Type the text. A quantity's name between dollar signs, such as "
          "$sim:temperature$, shows its value as the simulation runs.",
      .helpTopic = kHelp,
      .fields = {
          {.info = WidgetInfo(FieldWidget::MultiLine, "Text:", "text"), .member = &V::text},
          {.info = WidgetInfo(FieldWidget::Button, "Insert Numerical Quantity...", "Insert"),
           .press =
               [](V& v, std::function<void()> done) {
                 if (!v.chooseQuantity) return done();
                 // The chooser starts with an empty name because a textbox can mention several
                 // quantities and has no single current one.
                 v.chooseQuantity(2, std::string(), [&v, done](const QuantityInfo& chosen) {
                   // The quantity is added at the end of the text, wherever the user was typing:
                   // "T = " followed by choosing sim:temperature becomes "T = $sim:temperature$".
                   v.text += "$" + chosen.name + "$";
                   done();
                 });
               }},
          // The preview shows the type's font as it is after its dialog.
          TypeProperties<V>("Type Properties (font etc)..."),
          {.info = WidgetInfo(FieldWidget::Preview, "Screen preview:", "preview"),
           .draw =
               [](const V& v, Canvas& canvas, LogicalPoint a, LogicalPoint b) {
                 if (v.drawPreview) v.drawPreview(canvas, a, b, v.text);
               }},
      }};
  return form;
}

}  // namespace talvex
