#include "platform/drawing/bit_blt.h"

#include <QImage>
#include <vector>

#include "platform/drawing/device_context.h"
#include "platform/drawing/internal/nearest_pixel.h"
#include "platform/drawing/internal/pixel_rows.h"
#include "platform/drawing/internal/pixel_target.h"
#include "platform/drawing/raster_ops.h"

namespace platform {

namespace {

// How source pixels become destination pixels.
struct SourceConversion {
  enum class Kind { kNone, kMonochromeToColour, kColourToMonochrome } kind = Kind::kNone;
  QRgb black_to = 0;
  QRgb white_to = 0;
  QRgb background = 0;

  QRgb operator()(QRgb pixel) const {
    switch (kind) {
      case Kind::kMonochromeToColour:
        return (pixel & 0xFFFFFF) == 0 ? black_to : white_to;
      case Kind::kColourToMonochrome:
        return (pixel & 0xFFFFFF) == background ? 0xFFFFFFFFu : 0xFF000000u;
      case Kind::kNone:
        break;
    }
    return pixel;
  }
};

}  // namespace

void BitBlt(DeviceContext& dest, int x, int y, int width, int height, const DeviceContext* source,
            int source_x, int source_y, uint32_t rop) {
  StretchBlt(dest, x, y, width, height, source, source_x, source_y, width, height, rop);
}

void StretchBlt(DeviceContext& dest, int x, int y, int width, int height,
                const DeviceContext* source, int source_x, int source_y, int source_width,
                int source_height, uint32_t rop) {
  if (width < 1 || height < 1) {
    return;
  }
  const drawing_internal::PixelTarget target(dest);
  if (target.IsEmpty()) {
    return;
  }
  const uint8_t table = RopTable(rop);
  const bool reads_source = RopUsesSource(table);
  const QRgb pattern = target.Stored(dest.SelectedBrush().Color());

  const QImage* from = nullptr;
  SourceConversion convert;
  if (reads_source) {
    if (source == nullptr || source_width < 1 || source_height < 1) {
      return;
    }
    const Bitmap bitmap = source->SelectedBitmap();
    from = bitmap.Pixels();
    if (from == nullptr) {
      return;
    }
    if (bitmap.IsMonochrome() && !target.monochrome) {
      convert.kind = SourceConversion::Kind::kMonochromeToColour;
      convert.black_to = ToQRgb(dest.TextColor());
      convert.white_to = ToQRgb(dest.BkColor());
    } else if (!bitmap.IsMonochrome() && target.monochrome) {
      convert.kind = SourceConversion::Kind::kColourToMonochrome;
      convert.background = ToQRgb(source->BkColor()) & 0xFFFFFF;
    }
  }
  const bool same_image = from == target.image;
  // A source that the destination shares is read from a copy taken first.
  const QImage own_copy = same_image ? from->copy() : QImage();
  if (same_image) {
    from = &own_copy;
  }
  // Rows of the same width and kind are mixed in as they are.
  const bool direct = source_width == width && convert.kind == SourceConversion::Kind::kNone;

  const QRect area = drawing_internal::ClampRect(x, y, static_cast<int64_t>(x) + width,
                                                 static_cast<int64_t>(y) + height, target.bounds);
  if (area.isEmpty()) {
    return;
  }
  // The source column of each destination column of the area.
  std::vector<int64_t> columns(static_cast<size_t>(area.width()));
  for (int column = area.left(); column <= area.right(); ++column) {
    columns[static_cast<size_t>(column - area.left())] =
        source_x +
        drawing_internal::NearestPixel(static_cast<int64_t>(column) - x, width, source_width);
  }
  const auto readable = [&](int column) {
    const int64_t at = columns[static_cast<size_t>(column - area.left())];
    return at >= 0 && at < from->width();
  };
  std::vector<QRgb> line;
  target.ForEachOpen(area, [&](const QRect& rect) {
    int first = rect.left();
    int last = rect.right() + 1;
    if (reads_source) {
      // Source columns grow with destination columns, so the readable ones form one run.
      while (first < last && !readable(first)) {
        ++first;
      }
      while (last > first && !readable(last - 1)) {
        --last;
      }
      if (!direct) {
        line.resize(static_cast<size_t>(last - first));
      }
    }
    for (int row = rect.top(); row <= rect.bottom() && first < last; ++row) {
      QRgb* out = reinterpret_cast<QRgb*>(target.image->scanLine(row)) + first;
      if (!reads_source) {
        drawing_internal::MixRow(out, nullptr, last - first, pattern, table);
        continue;
      }
      const int64_t from_row = source_y + drawing_internal::NearestPixel(
                                              static_cast<int64_t>(row) - y, height, source_height);
      if (from_row < 0 || from_row >= from->height()) {
        continue;
      }
      const auto* in =
          reinterpret_cast<const QRgb*>(from->constScanLine(static_cast<int>(from_row)));
      const int64_t* const at = &columns[static_cast<size_t>(first - area.left())];
      if (direct) {
        drawing_internal::MixRow(out, in + *at, last - first, pattern, table);
        continue;
      }
      for (int column = first; column < last; ++column) {
        line[static_cast<size_t>(column - first)] = convert(in[at[column - first]]);
      }
      drawing_internal::MixRow(out, line.data(), last - first, pattern, table);
    }
  });
}

}  // namespace platform
