#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace platform {

// The property bag of a user control: the host's form storage hands it to the control when the
// control saves its persisted properties (WriteProperties) and when it loads them again
// (ReadProperties).
//
// - Keys are stored in lower case and matched without regard to case: "cBhover" and "cBHover"
//   are one key.
// - Values are QVariants: strings, integers, Booleans, fonts (QFont) and picture objects
//   (platform::Picture, picture.h).
// - WriteProperty leaves out a value that equals the default given with it, and drops an earlier
//   value of that key, so that reading it back gives the same default; without a default the
//   value is always written.
// - The bag keeps its keys in the order they were first written, which is the order in which the
//   control wrote them.
class PropertyBag {
 public:
  // The value stored under `name`, or `default_value` when the bag holds none.
  QVariant ReadProperty(const QString& name, const QVariant& default_value = {}) const;

  // Stores `value` under `name`, unless it equals `default_value` (an invalid QVariant is no
  // default).
  void WriteProperty(const QString& name, const QVariant& value,
                     const QVariant& default_value = {});

  bool Contains(const QString& name) const;

  // The stored keys, in lower case, in the order first written.
  QStringList Keys() const;

 private:
  std::vector<std::pair<QString, QVariant>>::const_iterator Find(const QString& key) const;

  std::vector<std::pair<QString, QVariant>> entries_;
};

}  // namespace platform
