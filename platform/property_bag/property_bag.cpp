#include "platform/property_bag/property_bag.h"

#include <algorithm>

namespace platform {

std::vector<std::pair<QString, QVariant>>::const_iterator PropertyBag::Find(
    const QString& key) const {
  return std::find_if(entries_.begin(), entries_.end(),
                      [&key](const auto& entry) { return entry.first == key; });
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& default_value) const {
  const auto found = Find(name.toLower());
  return found == entries_.end() ? default_value : found->second;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value,
                                const QVariant& default_value) {
  const QString key = name.toLower();
  const auto found = Find(key);
  if (default_value.isValid() && value == default_value) {
    if (found != entries_.end()) {
      entries_.erase(found);
    }
    return;
  }
  if (found != entries_.end()) {
    entries_[found - entries_.begin()].second = value;
  } else {
    entries_.emplace_back(key, value);
  }
}

bool PropertyBag::Contains(const QString& name) const {
  return Find(name.toLower()) != entries_.end();
}

QStringList PropertyBag::Keys() const {
  QStringList keys;
  for (const auto& entry : entries_) {
    keys << entry.first;
  }
  return keys;
}

}  // namespace platform
