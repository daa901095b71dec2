#include "service/kx_buttons/bag_values.h"

#include <QMetaType>
#include <cmath>
#include <limits>
#include <optional>

namespace dravost {

namespace {

// A whole number from the variant, with floating-point values rounded half to even as the
// platform converts them; nothing when it is no number at all.
std::optional<int64_t> WholeNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool() ? -1 : 0;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
      return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
      const qulonglong number = value.toULongLong();
      if (number > static_cast<qulonglong>(std::numeric_limits<int64_t>::max())) {
        return std::numeric_limits<int64_t>::max();
      }
      return static_cast<int64_t>(number);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
      const double number = value.toDouble();
      if (!std::isfinite(number)) {
        return std::nullopt;
      }
      if (std::fabs(number) > 1e18) {
        return number < 0 ? std::numeric_limits<int64_t>::min()
                          : std::numeric_limits<int64_t>::max();
      }
      return static_cast<int64_t>(std::nearbyint(number));
    }
    case QMetaType::QString: {
      bool ok = false;
      const double number = value.toString().trimmed().toDouble(&ok);
      if (!ok) {
        return std::nullopt;
      }
      return WholeNumber(QVariant(number));
    }
    default:
      return std::nullopt;
  }
}

template <typename Value>
BagValue<Value> InRange(const QVariant& value, int64_t low, int64_t high) {
  const std::optional<int64_t> number = WholeNumber(value);
  if (!number) {
    return platform::TypeMismatchError();
  }
  if (*number < low || *number > high) {
    return platform::OverflowError();
  }
  return static_cast<Value>(static_cast<uint64_t>(*number));
}

}  // namespace

BagValue<int32_t> BagInt32(const QVariant& value) {
  return InRange<int32_t>(value, std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<uint32_t>::max());
}

BagValue<int16_t> BagInt16(const QVariant& value) {
  return InRange<int16_t>(value, std::numeric_limits<int16_t>::min(),
                          std::numeric_limits<int16_t>::max());
}

BagValue<bool> BagBool(const QVariant& value) {
  if (value.typeId() == QMetaType::QString) {
    const QString text = value.toString().trimmed();
    if (text.compare("True", Qt::CaseInsensitive) == 0) {
      return true;
    }
    if (text.compare("False", Qt::CaseInsensitive) == 0) {
      return false;
    }
  }
  const std::optional<int64_t> number = WholeNumber(value);
  if (!number) {
    return platform::TypeMismatchError();
  }
  return *number != 0;
}

BagValue<QString> BagString(const QVariant& value) {
  if (value.typeId() == QMetaType::QString) {
    return value.toString();
  }
  if (value.typeId() == QMetaType::Bool) {
    return QString(value.toBool() ? "True" : "False");
  }
  if (WholeNumber(value)) {
    return value.toString();
  }
  return platform::TypeMismatchError();
}

BagValue<QFont> BagFont(const QVariant& value) {
  if (value.typeId() != QMetaType::QFont) {
    return platform::TypeMismatchError();
  }
  return value.value<QFont>();
}

BagValue<platform::Picture> BagPicture(const QVariant& value) {
  if (value.typeId() != qMetaTypeId<platform::Picture>()) {
    return platform::TypeMismatchError();
  }
  return value.value<platform::Picture>();
}

}  // namespace dravost
