#include "service/kx_buttons/mouse_pointer.h"

#include <array>

namespace dravost {

std::optional<Qt::CursorShape> MousePointerShape(int32_t pointer) {
  static constexpr std::array<Qt::CursorShape, 16> kShapes = {
      Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
      Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
      Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
      Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor,
  };
  if (pointer < 0 || pointer >= static_cast<int32_t>(kShapes.size())) {
    return std::nullopt;
  }
  return kShapes[static_cast<size_t>(pointer)];
}

}  // namespace dravost
