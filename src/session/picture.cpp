/*
 * Draws the world's simulation area as an SVG picture and makes a lesson into a web page. A
 * picture needs the sim's view reshaped first, so a frame object sets the view rectangle on
 * construction and puts the earlier one back on destruction. Drawing has to happen while that
 * frame lives.
 */
#include "session/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/sim.h"
#include "engine/world_view.h"
#include "platform/canvas.h"
#include "platform/svg_canvas.h"
#include "session/one_file_lesson.h"

namespace talvex {

PictureFrame::PictureFrame(CSim& sim, int width, double pixelsPerInch)
    : m_sim(sim), m_before(sim.Mapping().Client()), m_width(width) {
  const WorldRect& world = sim.GetWorldRect();
  // The height follows the world's shape: 600 pixels across a 6 by 2 world gives 200. A very flat
  // world still gets one row.
  m_height = std::max(1, static_cast<int>(std::lround(width * world.height / world.width)));
  const double unitsPerPixel = 100.0 / pixelsPerInch;
  // The view's y runs from 0 at the top into negative numbers, hence the minus sign before the
  // height.
  sim.SetViewRect(ViewRect{0, -static_cast<int32_t>(std::lround(m_height * unitsPerPixel)),
                           static_cast<int32_t>(std::lround(width * unitsPerPixel)), 0});
}

PictureFrame::~PictureFrame() { m_sim.SetViewRect(m_before); }

PictureFrame::Area PictureFrame::AreaOn(const Canvas& canvas) const {
  const WorldRect& world = m_sim.GetWorldRect();
  const LogicalPoint topLeft =
      canvas.ToDevice(m_sim.Mapping().ToView(world.left, world.bottom + world.height));
  const LogicalPoint bottomRight =
      canvas.ToDevice(m_sim.Mapping().ToView(world.left + world.width, world.bottom));
  return Area{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

std::string SvgPicture(CSim& sim, int width, double pixelsPerInch) {
  const PictureFrame frame(sim, width, pixelsPerInch);
  SvgCanvas canvas(frame.Width(), frame.Height(), pixelsPerInch);
  // The canvas must match the frame's size, since the mapping was set for exactly that many
  // pixels.
  DrawWorld(sim, canvas);
  return canvas.Document();
}

std::optional<std::string> WebPageOfLesson(std::string_view lessonText, std::string_view lessonName,
                                           const std::string& webBuildFolder, std::string& error) {
  const std::optional<WebPlayerParts> parts = ReadWebPlayerParts(webBuildFolder, error);
  if (!parts) return std::nullopt;
  return OneFileLesson(*parts, lessonText, lessonName, error);
}

}  // namespace talvex
