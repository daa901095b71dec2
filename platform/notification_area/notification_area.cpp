#include "platform/notification_area/notification_area.h"

namespace platform {

QString ShownTip(const QString& tip) {
  if (tip.size() <= kMaxTipLength) {
    return tip;
  }
  // A character outside the basic plane is kept whole or not at all.
  const int length =
      tip.at(kMaxTipLength - 1).isHighSurrogate() ? kMaxTipLength - 1 : kMaxTipLength;
  return tip.left(length);
}

}  // namespace platform
