// The access key that a button's caption marks with "&".
#pragma once

#include <QString>
#include <optional>

namespace dravost {

// The character after the last "&" of `caption` that is not half of a doubled "&&", ampersands
// pairing from the left ("&&&A" is a literal "&" and the marker of A); the empty text for a
// marker at the very end; nothing when the caption marks no key.
std::optional<QString> CaptionAccessKey(const QString& caption);

}  // namespace dravost
