#include "service/button_gallery/layer_test_card.h"

#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <functional>
#include <vector>

#include "platform/drawing/bit_blt.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/device_context.h"
#include "platform/drawing/draw_edge.h"
#include "platform/drawing/focus_rect.h"
#include "platform/drawing/icons.h"
#include "platform/drawing/raster_ops.h"
#include "platform/drawing/region.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text.h"

namespace button_gallery {

namespace {

using platform::Brush;
using platform::ColorRef;
using platform::DeviceContext;
using platform::Pen;
using platform::PenStyle;
using platform::Rect;
using platform::Region;
using platform::Rgb;

constexpr int kCellWidth = 160;
constexpr int kCellHeight = 120;
constexpr int kColumns = 3;
constexpr int kRows = 3;
constexpr int kLabelHeight = 18;

constexpr ColorRef kPaper = Rgb(255, 255, 255);
constexpr ColorRef kInk = Rgb(0, 0, 0);
constexpr ColorRef kBlue = Rgb(40, 80, 200);
constexpr ColorRef kRed = Rgb(210, 40, 40);
constexpr ColorRef kGreen = Rgb(40, 160, 60);
constexpr ColorRef kFace = Rgb(212, 208, 200);

void Use(DeviceContext& dc, ColorRef fill, ColorRef frame, PenStyle style = PenStyle::kSolid,
         int width = 1) {
  dc.Select(Brush::Solid(fill));
  dc.Select(Pen::Make(style, width, frame));
}

void Line(DeviceContext& dc, int x0, int y0, int x1, int y1) {
  dc.MoveTo(x0, y0);
  platform::LineTo(dc, x1, y1);
}

// A small colour surface of its own, for the blit sources.
DeviceContext Tile(int width, int height, ColorRef fill) {
  DeviceContext dc = DeviceContext::CreateMemory();
  dc.Select(platform::Bitmap::Colour(width, height));
  Use(dc, fill, fill);
  platform::Rectangle(dc, 0, 0, width, height);
  return dc;
}

void Rectangles(DeviceContext& dc) {
  Use(dc, kBlue, kInk);
  platform::Rectangle(dc, 6, 6, 50, 40);
  Use(dc, kGreen, kGreen);
  platform::Rectangle(dc, 56, 6, 100, 40);
  dc.SetBkMode(platform::BackgroundMode::kTransparent);
  Use(dc, kFace, kRed, PenStyle::kDot);
  platform::Rectangle(dc, 106, 6, 150, 40);
  Use(dc, kFace, kInk, PenStyle::kDash);
  platform::Rectangle(dc, 6, 50, 150, 96);
  for (int side = 1; side <= 6; ++side) {
    Use(dc, kRed, kRed);
    platform::Rectangle(dc, 14 + side * 16, 70, 14 + side * 17, 70 + side);
  }
}

void Lines(DeviceContext& dc) {
  dc.Select(Pen::Make(PenStyle::kSolid, 1, kInk));
  for (int end = 0; end <= 60; end += 10) {
    Line(dc, 4, 4, 64, 4 + end);
    Line(dc, 4, 4, 4 + end, 64);
  }
  dc.SetBkMode(platform::BackgroundMode::kOpaque);
  dc.SetBkColor(Rgb(255, 220, 120));
  dc.Select(Pen::Make(PenStyle::kDash, 1, kBlue));
  Line(dc, 76, 10, 152, 10);
  dc.Select(Pen::Make(PenStyle::kDot, 1, kRed));
  Line(dc, 76, 20, 152, 44);
  dc.Select(Pen::Make(PenStyle::kSolid, 5, kGreen));
  Line(dc, 80, 70, 148, 90);
  dc.Select(Pen::Make(PenStyle::kSolid, 1, kInk));
  const std::vector<QPoint> zigzag = {{76, 96}, {92, 60}, {108, 96}, {124, 60}, {140, 96}};
  platform::Polyline(dc, zigzag);
}

void Regions(DeviceContext& dc) {
  platform::FillRgn(dc, Region::Ellipse({4, 4, 60, 44}), Brush::Solid(kBlue));
  const std::vector<QPoint> star = {{100, 2}, {118, 48}, {76, 20}, {124, 20}, {82, 48}};
  platform::FillRgn(dc, Region::Polygon(star), Brush::Solid(kGreen));
  const Region ring =
      Region::Ellipse({4, 52, 70, 98}).Difference(Region::Ellipse({20, 62, 54, 88}));
  platform::FillRgn(dc, ring, Brush::Solid(kRed));
  const std::vector<QPoint> slanted = {{80, 52}, {80, 98}, {150, 98}, {128, 52}};
  platform::FrameRgn(dc, Region::Polygon(slanted), Brush::Solid(kInk));
  Region moved = Region::Ellipse({0, 0, 30, 20});
  moved.Offset(96, 66);
  platform::FrameRgn(dc, moved, Brush::Solid(kBlue));
}

void Clipping(DeviceContext& dc) {
  dc.SelectClipRegion(Region::Ellipse({10, 4, 150, 98}));
  for (int band = 0; band < 100; band += 2) {
    const ColorRef shade = Rgb(255 - band * 2, 120 + band, 60 + band);
    Use(dc, shade, shade);
    platform::Rectangle(dc, 0, band, kCellWidth, band + 2);
  }
  dc.Select(Pen::Make(PenStyle::kSolid, 1, kInk));
  for (int x = 0; x < kCellWidth; x += 12) {
    Line(dc, x, 0, x + 40, 102);
  }
  dc.RemoveClipRegion();
  dc.Select(Pen::Make(PenStyle::kDot, 1, kInk));
  dc.SetBkMode(platform::BackgroundMode::kTransparent);
  platform::Arc(dc, {10, 4, 150, 98}, QPoint(10, 4));
}

void Text(DeviceContext& dc) {
  dc.SetBkMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColor(kInk);
  Use(dc, kFace, Rgb(160, 160, 160));
  const std::vector<std::pair<unsigned, const char*>> aligned = {
      {platform::kDtLeft, "Left"}, {platform::kDtCenter, "&Centre"}, {platform::kDtRight, "Right"}};
  int top = 2;
  for (const auto& [format, caption] : aligned) {
    platform::Rectangle(dc, 4, top, 156, top + 18);
    Rect box{6, top + 1, 154, top + 18};
    platform::DrawText(dc, caption, box, format);
    top += 20;
  }
  platform::Rectangle(dc, 4, top, 96, 100);
  Rect wrapped{6, top + 2, 94, 100};
  platform::DrawText(dc, "Word breaks wrap it", wrapped, platform::kDtWordBreak);
  dc.SetTextColor(kBlue);
  Rect lines{100, top + 2, 156, 100};
  platform::DrawText(dc, "Num\r\nLock", lines, platform::kDtCenter);
}

void Edges(DeviceContext& dc) {
  Use(dc, kFace, kFace);
  platform::Rectangle(dc, 4, 4, 156, 100);
  QImage& pixels = *dc.SelectedBitmap().Pixels();
  platform::DrawEdge(pixels, QRect(12, 12, 60, 30), platform::kEdgeRaised, platform::kBfRect);
  platform::DrawEdge(pixels, QRect(88, 12, 60, 30), platform::kEdgeSunken, platform::kBfRect);
  platform::DrawFocusRect(dc, {16, 56, 144, 92});
  platform::DrawFocusRect(dc, {24, 64, 136, 84});
}

void RasterOperations(DeviceContext& dc) {
  const std::vector<uint32_t> operations = {platform::kSrcCopy,   platform::kSrcAnd,
                                            platform::kSrcPaint,  platform::kSrcInvert,
                                            platform::kDstInvert, platform::kPsdpxax};
  const DeviceContext source = [] {
    DeviceContext tile = Tile(40, 40, kPaper);
    Use(tile, kBlue, kBlue);
    platform::Rectangle(tile, 0, 0, 20, 40);
    Use(tile, kInk, kInk);
    platform::Rectangle(tile, 0, 20, 40, 40);
    return tile;
  }();
  for (size_t i = 0; i < operations.size(); ++i) {
    const int x = 6 + static_cast<int>(i % 3) * 50;
    const int y = 4 + static_cast<int>(i / 3) * 50;
    Use(dc, kRed, kRed);
    platform::Rectangle(dc, x, y, x + 40, y + 20);
    Use(dc, kGreen, kGreen);
    platform::Rectangle(dc, x, y + 20, x + 40, y + 40);
    dc.Select(Brush::Solid(Rgb(128, 128, 128)));
    platform::BitBlt(dc, x, y, 40, 40, &source, 0, 0, operations[i]);
  }
}

void Monochrome(DeviceContext& dc) {
  // A picture whose white is its key colour, copied through a mask made from that colour.
  const ColorRef key = kPaper;
  DeviceContext picture = Tile(24, 24, key);
  Use(picture, kBlue, kInk);
  platform::Rectangle(picture, 2, 2, 14, 22);
  platform::FillRgn(picture, Region::Ellipse({8, 4, 24, 20}), Brush::Solid(kRed));
  DeviceContext mask = DeviceContext::CreateMemory();
  mask.Select(platform::Bitmap::Monochrome(24, 24));
  picture.SetBkColor(key);
  platform::BitBlt(mask, 0, 0, 24, 24, &picture, 0, 0, platform::kSrcCopy);

  Use(dc, kGreen, kGreen);
  platform::Rectangle(dc, 4, 4, 156, 50);
  platform::BitBlt(dc, 8, 14, 24, 24, &picture, 0, 0, platform::kSrcCopy);
  dc.SetTextColor(kInk);
  dc.SetBkColor(Rgb(255, 220, 120));
  platform::BitBlt(dc, 40, 14, 24, 24, &mask, 0, 0, platform::kSrcCopy);
  DeviceContext cut = Tile(24, 24, 0);
  platform::BitBlt(cut, 0, 0, 24, 24, &picture, 0, 0, platform::kSrcCopy);
  cut.SetTextColor(kInk);
  cut.SetBkColor(kPaper);
  platform::BitBlt(cut, 0, 0, 24, 24, &mask, 0, 0, platform::kDsna);
  dc.SetTextColor(kInk);
  dc.SetBkColor(kPaper);
  platform::StretchBlt(dc, 72, 6, 44, 44, &mask, 0, 0, 24, 24, platform::kSrcAnd);
  platform::StretchBlt(dc, 72, 6, 44, 44, &cut, 0, 0, 24, 24, platform::kSrcPaint);
  // The disabled look: the picture's dark parts in grey over the face.
  Use(dc, kFace, kFace);
  platform::Rectangle(dc, 4, 56, 156, 100);
  dc.Select(Brush::Solid(Rgb(128, 128, 128)));
  DeviceContext silhouette = Tile(24, 24, kPaper);
  mask.SetBkColor(kPaper);
  silhouette.SetTextColor(kInk);
  silhouette.SetBkColor(kPaper);
  platform::BitBlt(silhouette, 0, 0, 24, 24, &mask, 0, 0, platform::kSrcCopy);
  platform::StretchBlt(dc, 20, 60, 36, 36, &silhouette, 0, 0, 24, 24, platform::kPsdpxax);
}

void Icons(DeviceContext& dc) {
  QImage picture(16, 16, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if ((x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) < 56) {
        picture.setPixel(x, y, qRgba(220, 60 + x * 10, 40, x < 8 ? 255 : 140));
      }
    }
  }
  const QIcon icon(QPixmap::fromImage(picture));
  Use(dc, kFace, kFace);
  platform::Rectangle(dc, 0, 0, kCellWidth, 52);
  platform::DrawIconEx(dc, 8, 8, icon, 16, 16);
  platform::DrawIconEx(dc, 32, 4, icon, 32, 32);
  platform::DrawIconEx(dc, 72, 2, icon, 48, 48);
  const platform::Bitmap small = platform::ScaledCopy(dc.SelectedBitmap(), 40, 30);
  DeviceContext scaled = DeviceContext::CreateMemory();
  scaled.Select(small);
  platform::BitBlt(dc, 8, 60, 40, 30, &scaled, 0, 0, platform::kSrcCopy);
}

struct Cell {
  const char* label;
  std::function<void(DeviceContext&)> draw;
};

}  // namespace

QImage LayerTestCard(int zoom) {
  const std::vector<Cell> cells = {
      {"Rectangle", Rectangles},
      {"LineTo, Polyline", Lines},
      {"Regions, FrameRgn", Regions},
      {"Clip region, Arc", Clipping},
      {"DrawText", Text},
      {"DrawEdge, focus", Edges},
      {"Raster operations", RasterOperations},
      {"Key colour mask", Monochrome},
      {"Icons, ScaledCopy", Icons},
  };
  DeviceContext card = DeviceContext::CreateMemory();
  card.Select(platform::Bitmap::Colour(kCellWidth * kColumns, kCellHeight * kRows));
  Use(card, kPaper, kPaper);
  platform::Rectangle(card, 0, 0, kCellWidth * kColumns, kCellHeight * kRows);
  platform::LogFont label_font;
  label_font.height = -12;
  label_font.weight = 700;
  label_font.face_name = "DejaVu Sans";
  const platform::Font label = platform::Font::FromLogFont(label_font);
  label_font.weight = 400;
  const platform::Font body = platform::Font::FromLogFont(label_font);

  for (size_t i = 0; i < cells.size(); ++i) {
    const int left = static_cast<int>(i % kColumns) * kCellWidth;
    const int top = static_cast<int>(i / kColumns) * kCellHeight;
    DeviceContext cell = Tile(kCellWidth, kCellHeight - kLabelHeight, kPaper);
    cell.Select(body);
    cells[i].draw(cell);
    platform::BitBlt(card, left, top + kLabelHeight, kCellWidth, kCellHeight - kLabelHeight, &cell,
                     0, 0, platform::kSrcCopy);
    card.Select(label);
    card.SetBkMode(platform::BackgroundMode::kTransparent);
    card.SetTextColor(kInk);
    Rect caption{left + 4, top + 2, left + kCellWidth - 4, top + kLabelHeight};
    platform::DrawText(card, cells[i].label, caption, platform::kDtLeft | platform::kDtNoPrefix);
    card.Select(Pen::Make(PenStyle::kSolid, 1, Rgb(190, 190, 190)));
    Line(card, left, top + kCellHeight - 1, left + kCellWidth, top + kCellHeight - 1);
    Line(card, left + kCellWidth - 1, top, left + kCellWidth - 1, top + kCellHeight);
  }
  const platform::Bitmap zoomed = platform::ScaledCopy(
      card.SelectedBitmap(), kCellWidth * kColumns * zoom, kCellHeight * kRows * zoom);
  return zoomed.ToImage();
}

}  // namespace button_gallery
