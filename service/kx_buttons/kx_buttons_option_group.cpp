// Option groups: the buttons in option mode whose Tag names the same container. The group lives
// in the container's dynamic properties: "kx_OptCount", the number of members, and "kx_Obj1" to
// "kx_ObjN", guarded pointers to the members in the order they joined. A member that has been
// destroyed is never reached: its entry is dropped, and the later ones move down, whenever the
// group is next used.
#include <QPointer>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "service/kx_buttons/kx_buttons_h.h"
#include "service/kx_buttons/window_handles.h"

namespace dravost {

namespace {

constexpr char kCountProperty[] = "kx_OptCount";

QByteArray EntryProperty(int index) {
  return "kx_Obj" + QByteArray::number(index);
}

// The members of the container's group, in order, without those that have gone.
std::vector<QPointer<kxButtons_H>> ReadGroup(const QWidget& container) {
  const int count = container.property(kCountProperty).toInt();
  std::vector<QPointer<kxButtons_H>> members;
  for (int index = 1; index <= count; ++index) {
    const auto member = container.property(EntryProperty(index)).value<QPointer<kxButtons_H>>();
    if (member != nullptr) {
      members.push_back(member);
    }
  }
  return members;
}

void WriteGroup(QWidget& container, const std::vector<QPointer<kxButtons_H>>& members) {
  const int old_count = container.property(kCountProperty).toInt();
  const int count = static_cast<int>(members.size());
  for (int index = 1; index <= count; ++index) {
    container.setProperty(EntryProperty(index), QVariant::fromValue(members[index - 1]));
  }
  for (int index = count + 1; index <= old_count; ++index) {
    container.setProperty(EntryProperty(index), QVariant());
  }
  container.setProperty(kCountProperty, count == 0 ? QVariant() : QVariant(count));
}

}  // namespace

QWidget* kxButtons_H::Container() const {
  bool ok = false;
  const qint64 handle = tag_.toLongLong(&ok);
  return ok ? WindowFromHandle(handle) : nullptr;
}

bool kxButtons_H::OptionToggle(OptionAction action) {
  QWidget* container = Container();
  if (container == nullptr) {
    return false;
  }
  std::vector<QPointer<kxButtons_H>> members = ReadGroup(*container);
  WriteGroup(*container, members);

  if ((action == OptionAction::kJoin || !members.empty()) && value_) {
    for (const QPointer<kxButtons_H>& member : members) {
      // A member's Value setter may run code of the form that takes members away.
      if (member != nullptr && member != this) {
        member->SetValue(false);
      }
    }
  }
  switch (action) {
    case OptionAction::kJoin:
      members = ReadGroup(*container);
      members.push_back(this);
      WriteGroup(*container, members);
      break;
    case OptionAction::kLeave: {
      members = ReadGroup(*container);
      const auto entry = std::find(members.begin(), members.end(), this);
      if (entry != members.end()) {
        members.erase(entry);
        WriteGroup(*container, members);
      }
      break;
    }
    case OptionAction::kAsk:
      for (const QPointer<kxButtons_H>& member : members) {
        if (member != nullptr && member->Value()) {
          return true;
        }
      }
      break;
    case OptionAction::kClearOthers:
      break;
  }
  return false;
}

}  // namespace dravost
