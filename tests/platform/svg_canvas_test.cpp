#include "platform/svg_canvas.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/text_count.h"

namespace talvex {
namespace {

TEST(SvgCanvas, TextIsEscapedAndPlacedWhereTheScreenPlacesIt) {
  SvgCanvas canvas(200, 100);  // 96 pixels per inch: 0.96 pixels per logical unit
  canvas.Text({100, -50}, "P < 2 & \"T\" > 1\x01", Font{"Arial", 25, 700, 0}, Color{255, 0, 0});
  const std::string svg = canvas.Document();
  EXPECT_NE(svg.find(">P &lt; 2 &amp; &quot;T&quot; &gt; 1</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("x=\"96\" y=\"48\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("font-size=\"24\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("font-weight=\"bold\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("fill=\"#ff0000\""), std::string::npos) << svg;
}

TEST(SvgCanvas, HatchesAreDefinedOnceAndImagesOutliveThePageTheyWereMadeFor) {
  std::unique_ptr<Canvas> plot;
  {
    SvgCanvas page(100, 100);
    const Brush hatch = Brush::Hatched(Color{0, 0, 255}, HatchStyle::ForwardDiagonal);
    page.Rect({0, 0}, {10, -10}, Pen{}, hatch, RasterMode::Copy);
    page.FillRect({20, 0}, {30, -10}, hatch, RasterMode::Copy);
    plot = page.CreateImage({50, 50});
    plot->Ellipse({0, 0}, {10, -10}, Pen{}, Brush::Solid(Color{1, 2, 3}));
    page.Blit(*plot, {40, -40}, RasterMode::And);
    const std::string svg = page.Document();
    EXPECT_EQ(testing::CountOf(svg, "<pattern id=\"hatch2-0000ff\""), 1u);
    EXPECT_EQ(testing::CountOf(svg, "url(#hatch2-0000ff)"), 2u);
    EXPECT_NE(svg.find("<g transform=\"translate(38.4 38.4)\">"), std::string::npos) << svg;
    EXPECT_EQ(testing::CountOf(svg, "<ellipse"), 1u);
  }
  // A graph keeps its plot between frames: drawing on it after its page is gone is fine.
  plot->FillRect({0, 0}, {5, -5}, Brush::Hatched(Color{9, 9, 9}, HatchStyle::Cross),
                 RasterMode::Copy);
  SvgCanvas next(100, 100);
  next.Blit(*plot, {0, 0}, RasterMode::Copy);
  EXPECT_EQ(testing::CountOf(next.Document(), "<ellipse"), 1u);
  EXPECT_EQ(testing::CountOf(next.Document(), "<pattern id=\"hatch4-090909\""), 1u);
}

// Renderers without blend modes (office software, ImageMagick) must show
// what the screen shows: a disc's sprite combined with AND leaves no white
// square behind, a border pattern's white background lets the scene through,
// and nothing relies on mix-blend-mode.
TEST(SvgCanvas, WhatAndLeavesUnchangedIsNotDrawnAtAll) {
  SvgCanvas page(200, 200);
  page.Line({0, -50}, {200, -50}, Pen{Color{0, 0, 0}, 6, true}, RasterMode::Copy);
  std::unique_ptr<Canvas> sprite = page.CreateImage({22, 22});
  sprite->FillRect({0, 0}, {22, -22}, Brush::Solid(Color{255, 255, 255}));
  sprite->Ellipse({1, -1}, {21, -21}, Pen{Color{0, 0, 0}, 1, true}, Brush::Solid(Color{255, 0, 0}));
  page.Blit(*sprite, {40, -40}, RasterMode::And);
  Brush border{Brush::Kind::Pattern, Color{0, 150, 0}};
  border.pattern = {0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55};
  page.FillRect({100, -100}, {150, -104}, border, RasterMode::And);
  page.FillRect({100, -120}, {150, -140}, Brush::Solid(Color{255, 255, 255}), RasterMode::And);
  const std::string svg = page.Document();
  EXPECT_EQ(svg.find("mix-blend-mode"), std::string::npos) << svg;
  // The page's own white background is the only white shape.
  EXPECT_EQ(testing::CountOf(svg, "fill=\"#ffffff\""), 1u) << svg;
  EXPECT_EQ(testing::CountOf(svg, "<ellipse"), 1u);
  EXPECT_NE(svg.find("fill=\"#ff0000\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("-009600-none\""), std::string::npos) << svg;

  // Copied, an image still covers what lies beneath it with its white.
  SvgCanvas copied(200, 200);
  copied.Blit(*sprite, {40, -40}, RasterMode::Copy);
  EXPECT_EQ(testing::CountOf(copied.Document(), "fill=\"#ffffff\""), 3u) << copied.Document();
}

}  // namespace
}  // namespace talvex
