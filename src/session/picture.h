#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/view_mapping.h"

namespace talvex {

class Canvas;
class CSim;

// Frames the world's simulation area alone (not the view's margins) for a
// picture width pixels wide at pixelsPerInch, as long as the area's shape
// makes it; the view is framed as before when this goes, so the screen's
// graphs make their plots again.
class PictureFrame {
 public:
  PictureFrame(CSim& sim, int width, double pixelsPerInch);
  ~PictureFrame();
  PictureFrame(const PictureFrame&) = delete;
  PictureFrame& operator=(const PictureFrame&) = delete;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // The simulation area's corners in the canvas's device pixels, as drawn:
  // left, top, right and bottom (exclusive).
  struct Area {
    int left, top, right, bottom;
  };
  Area AreaOn(const Canvas& canvas) const;

 private:
  CSim& m_sim;
  ViewRect m_before;
  int m_width;
  int m_height = 1;
};

// The simulation area as an SVG drawing, width pixels wide at pixelsPerInch:
// the same picture for the desktop's export, the command-line tool and the page.
std::string SvgPicture(CSim& sim, int width, double pixelsPerInch);

// The one-file lesson page of a lesson's text, from the browser player in
// webBuildFolder; nothing, with the reason in error, when it cannot be made.
std::optional<std::string> WebPageOfLesson(std::string_view lessonText, std::string_view lessonName,
                                           const std::string& webBuildFolder, std::string& error);

}  // namespace talvex
