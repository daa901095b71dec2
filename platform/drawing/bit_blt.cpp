#include "platform/drawing/bit_blt.h"

#include <QImage>
#include <algorithm>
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
  // The copy of a whole bitmap onto an unclipped one of the same size and kind, as a back buffer
  // is shown, shares the source's pixels: they are copied only when one of the two is drawn on
  // (Qt's implicit sharing), and not at all when that drawing paints every pixel.
  if (rop == kSrcCopy && source != nullptr && x == 0 && y == 0 && source_x == 0 && source_y == 0) {
    const drawing_internal::PixelTarget to(dest);
    const drawing_internal::PixelTarget from(*source);
    if (!to.IsEmpty() && !from.IsEmpty() && to.image != from.image && !to.clipped &&
        to.monochrome == from.monochrome && to.bounds.width() == width &&
        to.bounds.height() == height && from.bounds == to.bounds) {
      *to.image = *from.image;
      return;
    }
  }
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
  const drawing_internal::RopRowFunction apply = drawing_internal::RopRowFor(table);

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
  // Rows of the same width need no column lookup: a source row is mixed in as it is; nor do rows
  // of the same height need a row lookup.
  const bool same_width = source_width == width;
  const bool same_height = source_height == height;
  const bool same_size = same_width && same_height;
  const bool direct = reads_source && same_width && convert.kind == SourceConversion::Kind::kNone;
  // A source one pixel wide gives each row one colour, which a plain copy fills it with.
  const bool one_column = reads_source && source_width == 1 && !same_width;
  const bool fills_rows = one_column && table == RopTable(kSrcCopy);

  // The source's size, read once rather than for every row.
  const int64_t from_width = from != nullptr ? from->width() : 0;
  const int64_t from_height = from != nullptr ? from->height() : 0;
  const QRect area = drawing_internal::ClampRect(x, y, static_cast<int64_t>(x) + width,
                                                 static_cast<int64_t>(y) + height, target.bounds);
  // For a stretch, the source row of each destination row of the area and the source column of
  // each destination column are found once.
  std::vector<int64_t> rows;
  std::vector<int64_t> columns;
  if (reads_source && !area.isEmpty()) {
    if (!same_height) {
      rows.resize(static_cast<size_t>(area.height()));
      drawing_internal::NearestPixels(static_cast<int64_t>(area.top()) - y, height, source_height,
                                      rows);
    }
    if (!same_width && !one_column) {
      columns.resize(static_cast<size_t>(area.width()));
      drawing_internal::NearestPixels(static_cast<int64_t>(area.left()) - x, width, source_width,
                                      columns);
    }
  }
  const auto source_row = [&](int row) -> int64_t {
    if (same_height) {
      return source_y + (static_cast<int64_t>(row) - y);
    }
    return source_y + rows[static_cast<size_t>(row - area.top())];
  };
  const auto source_column = [&](int column) -> int64_t {
    if (same_width) {
      return source_x + (static_cast<int64_t>(column) - x);
    }
    if (one_column) {
      return source_x;
    }
    return source_x + columns[static_cast<size_t>(column - area.left())];
  };
  // Source rows and columns grow with destination rows and columns, so the corners of the area
  // tell whether every pixel of it has a source pixel.
  const bool all_from_source =
      !reads_source ||
      (!area.isEmpty() && source_row(area.top()) >= 0 && source_row(area.bottom()) < from_height &&
       source_column(area.left()) >= 0 && source_column(area.right()) < from_width);
  if (all_from_source && !RopUsesDestination(table)) {
    target.BeforeOverwriting(area);
  }
  // Rows are found from the first pixel, so that the images are detached once per call.
  uchar* const dest_bits = target.image->bits();
  const qsizetype dest_stride = target.image->bytesPerLine();
  const uchar* const source_bits = from != nullptr ? from->constBits() : nullptr;
  const qsizetype source_stride = from != nullptr ? from->bytesPerLine() : 0;
  std::vector<QRgb> line;
  std::vector<QRgb> row_colours;
  target.ForEachOpen(area, [&](const QRect& rect) {
    int first = rect.left();
    int last = rect.right() + 1;
    if (reads_source) {
      // Source columns grow with destination columns, so the readable ones form one run.
      while (first < last && (source_column(first) < 0 || source_column(first) >= from_width)) {
        ++first;
      }
      while (last > first &&
             (source_column(last - 1) < 0 || source_column(last - 1) >= from_width)) {
        --last;
      }
      if (first >= last) {
        return;
      }
      if (!direct && !fills_rows) {
        line.resize(static_cast<size_t>(last - first));
      }
    }
    const int width_here = last - first;
    const qsizetype row_bytes = qsizetype{sizeof(QRgb)} * width_here;
    const int64_t top_row = reads_source ? source_row(rect.top()) : 0;
    const int64_t bottom_row = reads_source ? source_row(rect.bottom()) : 0;
    // Whole rows of both images lie one after the other, so they are mixed as one run.
    if (direct && same_size && dest_stride == row_bytes && source_stride == row_bytes &&
        source_column(first) == 0 && top_row >= 0 && bottom_row < from_height) {
      apply(reinterpret_cast<QRgb*>(dest_bits + rect.top() * dest_stride),
            reinterpret_cast<const QRgb*>(source_bits + top_row * source_stride),
            width_here * rect.height(), pattern);
      return;
    }
    // Each row's colour is found first and the rows of one colour are then filled together: the
    // lookups are not made to wait for the stores of the fills before them.
    if (fills_rows) {
      int top = rect.top();
      int bottom = rect.bottom();
      while (top <= bottom && source_row(top) < 0) {
        ++top;
      }
      while (bottom >= top && source_row(bottom) >= from_height) {
        --bottom;
      }
      row_colours.resize(static_cast<size_t>(std::max(bottom - top + 1, 0)));
      for (int row = top; row <= bottom; ++row) {
        const auto* in =
            reinterpret_cast<const QRgb*>(source_bits + source_row(row) * source_stride);
        row_colours[static_cast<size_t>(row - top)] = convert(in[source_column(first)]);
      }
      for (size_t run = 0; run < row_colours.size();) {
        size_t end = run + 1;
        while (end < row_colours.size() && row_colours[end] == row_colours[run]) {
          ++end;
        }
        drawing_internal::FillRows(dest_bits + (top + static_cast<int>(run)) * dest_stride +
                                       first * qsizetype{sizeof(QRgb)},
                                   dest_stride, width_here, static_cast<int>(end - run),
                                   row_colours[run]);
        run = end;
      }
      return;
    }
    for (int row = rect.top(); row <= rect.bottom(); ++row) {
      QRgb* out = reinterpret_cast<QRgb*>(dest_bits + row * dest_stride) + first;
      if (!reads_source) {
        apply(out, nullptr, last - first, pattern);
        continue;
      }
      const int64_t from_row = source_row(row);
      if (from_row < 0 || from_row >= from_height) {
        continue;
      }
      const auto* in = reinterpret_cast<const QRgb*>(source_bits + from_row * source_stride);
      if (direct) {
        apply(out, in + source_column(first), last - first, pattern);
        continue;
      }
      for (int column = first; column < last; ++column) {
        line[static_cast<size_t>(column - first)] = convert(in[source_column(column)]);
      }
      apply(out, line.data(), last - first, pattern);
    }
  });
}

}  // namespace platform
