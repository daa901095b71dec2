#include "service/kx_buttons/caption_access_key.h"

namespace dravost {

std::optional<QString> CaptionAccessKey(const QString& caption) {
  std::optional<QString> key;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] != u'&') {
      continue;
    }
    if (i + 1 < caption.size() && caption[i + 1] == u'&') {
      ++i;
      continue;
    }
    key = caption.mid(i + 1, 1);
  }
  return key;
}

}  // namespace dravost
