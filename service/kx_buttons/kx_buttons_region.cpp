// The window's shape: a rectangle, slanted sides, an ellipse or the opaque part of the picture,
// with the corner cuts of some looks, the regions one and two pixels inside it that the elliptic
// and picture shapes paint their rings between, and the scaled copy of the picture.
#include <cmath>
#include <vector>

#include "platform/drawing/region.h"
#include "platform/drawing/shapes.h"
#include "service/kx_buttons/button_colors.h"
#include "service/kx_buttons/kx_buttons_h.h"

namespace dravost {

namespace {

platform::Region Pixel(int x, int y) {
  return platform::Region::Rectangle({x, y, x + 1, y + 1});
}

platform::Region Triangle(QPoint a, QPoint b, QPoint c) {
  const std::array<QPoint, 3> corners{a, b, c};
  return platform::Region::Polygon(corners);
}

// The runs of set cells of a width by height grid, row by row, moved by (dx, dy).
std::vector<platform::Rect> Runs(const std::vector<uint8_t>& cells, int width, int height, int dx,
                                 int dy) {
  std::vector<platform::Rect> runs;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = cells.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width;) {
      if (row[x] == 0) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && row[x] != 0) {
        ++x;
      }
      runs.push_back({start + dx, y + dy, x + dx, y + dy + 1});
    }
  }
  return runs;
}

// The cells within `grow` cells of a set cell, across, down or diagonally: every run grown by
// `grow` on every side. The result has a margin of `grow` on each side.
std::vector<uint8_t> Grown(const std::vector<uint8_t>& cells, int width, int height, int grow) {
  const int wide = width + 2 * grow;
  const int high = height + 2 * grow;
  std::vector<uint8_t> across(static_cast<size_t>(wide) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (cells[static_cast<size_t>(y) * width + x] != 0) {
        for (int g = 0; g <= 2 * grow; ++g) {
          across[static_cast<size_t>(y) * wide + x + g] = 1;
        }
      }
    }
  }
  std::vector<uint8_t> grown(static_cast<size_t>(wide) * static_cast<size_t>(high), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < wide; ++x) {
      if (across[static_cast<size_t>(y) * wide + x] != 0) {
        for (int g = 0; g <= 2 * grow; ++g) {
          grown[static_cast<size_t>(y + g) * wide + x] = 1;
        }
      }
    }
  }
  return grown;
}

}  // namespace

void kxButtons_H::ClipTo(const std::optional<platform::Region>& region) {
  if (region) {
    back_buffer_.SelectClipRegion(*region);
  } else {
    back_buffer_.RemoveClipRegion();
  }
}

void kxButtons_H::MakeButtonRegion() {
  edge_left_x_ = 0;
  edge_right_x_ = width();
  back_buffer_.RemoveClipRegion();
  inset_region2_.reset();
  inset_region1_.reset();
  platform::Region outline;
  const qint32 shape = DrawnShape();
  if (shape >= 7) {
    // Without a picture size the window keeps the shape it had.
    if (picture_width_ == 0 || picture_height_ == 0) {
      return;
    }
    PictureOutline(outline);
  } else if (shape >= 4) {
    const int w = width();
    const int h = height();
    outline = platform::Region::Ellipse({0, 0, w, h});
    if (DrawnStyle() != 5) {
      if (shape == 6) {
        platform::FrameRgn(back_buffer_, outline, platform::Brush::Solid(kBlack));
      } else {
        const qint32 saved = gradient_mode_;
        gradient_mode_ = 3;
        PaintGradient(kWhite, kGrey);
        gradient_mode_ = saved;
      }
    }
    inset_region1_ = platform::Region::Ellipse({1, 1, w - 1, h - 1});
    inset_region2_ = platform::Region::Ellipse({2, 2, w - 2, h - 2});
  } else if (shape >= 1) {
    SlantedOutline(outline);
  } else {
    outline = platform::Region::Rectangle({0, 0, width() + 1, height() + 1});
    CutCorners(outline, true, true);
  }
  window_region_ = outline;
  // An empty mask would show the whole window; an empty shape shows none of it.
  setMask(outline.IsEmpty() ? QRegion(-1, -1, 1, 1) : outline.Pixels());
  if (edge_right_x_ == 0) {
    edge_right_x_ = width();
  }
}

void kxButtons_H::CutCorners(platform::Region& outline, bool left, bool right) const {
  const int w = width();
  const int h = height();
  std::vector<platform::Region> cuts;
  switch (DrawnStyle()) {
    case 1:
      if (left) {
        cuts = {Pixel(0, 0), Pixel(0, h - 1)};
      }
      if (right) {
        cuts.push_back(Pixel(w - 1, h - 1));
        cuts.push_back(Pixel(w - 1, 0));
      }
      break;
    case 3:
      if (isEnabled() && left) {
        cuts.push_back(Pixel(0, h - 1));
      }
      if (isEnabled() && right) {
        cuts.push_back(Pixel(w - 1, 0));
      }
      break;
    case 2:
    case 7:
      if (left) {
        cuts = {Triangle({0, 0}, {2, 0}, {0, 2}), Triangle({0, h}, {3, h}, {0, h - 3})};
      }
      if (right) {
        cuts.push_back(Triangle({w, 0}, {w - 2, 0}, {w, 2}));
        cuts.push_back(Triangle({w, h}, {w - 3, h}, {w, h - 3}));
      }
      break;
    default:
      break;
  }
  for (const platform::Region& cut : cuts) {
    outline = outline.Difference(cut);
  }
}

// A slanted side runs across s = H + 1 pixels; the button is widened in steps of 5 pixels until
// its straight part is at least 5 pixels wide.
void kxButtons_H::SlantedOutline(platform::Region& outline) {
  const int h = height();
  const int64_t s = static_cast<int64_t>(h) + 1;
  int64_t w = width();
  if (w - s < 5) {
    w += (s + 5 - w + 4) / 5 * 5;
  }
  if (w != width() && w <= QWIDGETSIZE_MAX) {
    DelayDrawing(true);
    resize(static_cast<int>(w), h);
    edge_right_x_ = width();
    drawing_delayed_ = false;
  }
  const int slant = static_cast<int>(s);
  const int t = width() - slant;
  std::array<QPoint, 4> corners{QPoint(0, 0), QPoint(0, h + 1), QPoint(width() + 1, h + 1),
                                QPoint(width() + 1, 0)};
  const qint32 shape = DrawnShape();
  if (shape == 1 || shape == 3) {
    corners[1] = QPoint(slant, h + 1);
    edge_left_x_ = slant;
  }
  if (shape == 2 || shape == 3) {
    corners[3] = QPoint(t + 1, 0);
    edge_right_x_ = t;
  }
  outline = platform::Region::Polygon(corners);
  CutCorners(outline, shape == 2, shape == 1);
}

// The control takes the picture's proportions within its size; the outline is the picture without
// its key-coloured pixels, and the static border is painted once here for the rings to keep.
void kxButtons_H::PictureOutline(platform::Region& outline) {
  DelayDrawing(true);
  resize(ScaleToFit(width(), height()));
  edge_right_x_ = width();
  drawing_delayed_ = false;
  const int w = width();
  const int h = height();
  outline = platform::Region::Rectangle({0, 0, w, h});
  PrepareScaledPicture(w, h, &outline);
  const platform::Rect box = outline.Box();
  for (auto [inset, by] : {std::pair{&inset_region1_, 1}, std::pair{&inset_region2_, 2}}) {
    if (*inset) {
      const platform::Rect inner = (*inset)->Box();
      (*inset)->Offset(box.left + by - inner.left, box.top + by - inner.top);
    }
  }
  if (DrawnShape() == 8) {
    const qint32 saved = gradient_mode_;
    gradient_mode_ = 3;
    PaintGradient(kWhite, kGrey);
    gradient_mode_ = saved;
  } else {
    PaintPictureRing(outline);
  }
  ClipTo(inset_region1_);
}

// The outline's one-pixel frame, and the pixels at its diagonal steps: those have no neighbour
// across or down outside the outline, so the frame misses them, while the inset region, cut a
// pixel away from the transparent parts in every direction, leaves them out for the face.
void kxButtons_H::PaintPictureRing(const platform::Region& outline) {
  const platform::Brush brush = platform::Brush::Solid(ResolveSysColor(back_color_));
  platform::FrameRgn(back_buffer_, outline, brush);
  if (inset_region1_) {
    platform::FillRgn(back_buffer_, outline.Difference(*inset_region1_), brush);
  }
}

QSize kxButtons_H::ScaleToFit(int box_width, int box_height) const {
  if (picture_width_ <= 0 || picture_height_ <= 0) {
    return {0, 0};
  }
  const double ratio = std::min(static_cast<double>(box_width) / picture_width_,
                                static_cast<double>(box_height) / picture_height_);
  return {static_cast<int>(std::nearbyint(picture_width_ * ratio)),
          static_cast<int>(std::nearbyint(picture_height_ * ratio))};
}

// Pixels within 3 of the key colour (the top-left pixel's) in each channel are transparent: the
// copy gets exactly the key there, and with a region, the runs of such pixels are cut from it and,
// grown by one and two pixels, from the two inset regions.
void kxButtons_H::PrepareScaledPicture(int width, int height, platform::Region* region) {
  if (picture_.IsNull()) {
    return;
  }
  scaled_picture_ = {};
  if (picture_is_icon_ != 0 || width < 1 || height < 1) {
    return;
  }
  const platform::Bitmap copy =
      platform::ScaledCopy(platform::Bitmap::FromImage(picture_.Bitmap()), width, height);
  QImage* pixels = copy.Pixels();
  if (pixels == nullptr) {
    return;
  }
  const QRgb key = pixels->pixel(0, 0) | 0xFF000000u;
  std::vector<uint8_t> transparent(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(pixels->scanLine(y));
    for (int x = 0; x < width; ++x) {
      if (std::abs(qRed(row[x]) - qRed(key)) <= 3 && std::abs(qGreen(row[x]) - qGreen(key)) <= 3 &&
          std::abs(qBlue(row[x]) - qBlue(key)) <= 3) {
        row[x] = key;
        transparent[static_cast<size_t>(y) * width + x] = 1;
      }
    }
  }
  if (region != nullptr) {
    const platform::Rect whole{0, 0, this->width(), this->height()};
    *region =
        region->Difference(platform::Region::FromRuns(Runs(transparent, width, height, 0, 0)));
    inset_region1_ = platform::Region::Rectangle(whole).Difference(platform::Region::FromRuns(
        Runs(Grown(transparent, width, height, 1), width + 2, height + 2, -1, -1)));
    inset_region2_ = platform::Region::Rectangle(whole).Difference(platform::Region::FromRuns(
        Runs(Grown(transparent, width, height, 2), width + 4, height + 4, -2, -2)));
  }
  scaled_picture_ = copy;
  scaled_picture_width_ = width;
  scaled_picture_height_ = height;
}

}  // namespace dravost
