#pragma once

// Fields that several kinds' forms share: a type's name and its rename note,
// a preview, and the grid an object's corners snap to.
#include <cmath>
#include <string>
#include <utility>

#include "engine/world_dialog_values.h"
#include "platform/form.h"
#include "script/text_format.h"

namespace talvex::form_parts {

template <class V>
FormField<V> TypeName() {
  return {.info = WidgetInfo(FieldWidget::Name, "Name:", "name"), .member = &V::name};
}

// Under a renamed type's form: what a new name does.
template <class V>
FormField<V> RenameNote() {
  return {.info = WidgetInfo(FieldWidget::Note, {}), .text = [](const V& v) {
            return v.isNew ? std::string()
                           : std::string(
                                 "Changing the name makes a new type with these properties; "
                                 "the type of the old name stays as it was.");
          }};
}

// The values drawn as the view would, by the values' own drawPreview.
template <class V>
FormField<V> Preview(std::string_view label) {
  return {.info = WidgetInfo(FieldWidget::Preview, label, "preview"),
          .draw = [](const V& v, Canvas& canvas, LogicalPoint a, LogicalPoint b) {
            if (v.drawPreview) v.drawPreview(canvas, a, b, v);
          }};
}

inline double Snap(double value, double grid) {
  return grid > 1e-20 ? std::floor(value / grid + 0.5) * grid : value;
}

inline std::string GridText(bool on, double size) {
  return std::string("The system grid is currently ") + (on ? "on " : "off ") +
         "and set to a size of " + FormatG(size) + " nm:";
}

template <class V>
FormField<V> GridNote() {
  return {.info = InGroup(WidgetInfo(FieldWidget::Note, {}, "GridNote"), "Grid"),
          .text = [](const V& v) { return GridText(v.gridOn, v.gridSize); }};
}

// Snaps each of the members to the values' grid.
template <class V, class... Members>
FormField<V> SnapButton(std::string_view label, Members... members) {
  return {.info = InGroup(WidgetInfo(FieldWidget::Button, label, "Snap"), "Grid"),
          .press = [members...](V& v, std::function<void()> done) {
            ((v.*members = Snap(v.*members, v.gridSize)), ...);
            done();
          }};
}

// "Grid Settings...": the grid's own dialog, nested; the note shows its answer.
template <class V>
FormField<V> GridSettings() {
  return {
      .info = InGroup(WidgetInfo(FieldWidget::Button, "Grid Settings...", "GridSettings"), "Grid"),
      .press = [](V& v, std::function<void()> done) {
        if (!v.gridSettings) return done();
        v.gridSettings([&v, done = std::move(done)](bool on, double size) {
          v.gridOn = on, v.gridSize = size;
          done();
        });
      }};
}

// "Type Properties...": the object's type's dialog, nested.
template <class V>
FormField<V> TypeProperties(std::string_view label = "Type Properties...") {
  return {.info = WidgetInfo(FieldWidget::Button, label, "TypeProperties"),
          .press = [](V& v, std::function<void()> done) {
            if (!v.editType) return done();
            v.editType(std::move(done));
          }};
}

}  // namespace talvex::form_parts
