#include "service/kx_buttons/window_handles.h"

#include <QPointer>
#include <map>
#include <mutex>

namespace dravost {

namespace {

// Handed out from the user-interface thread; the lock only keeps the table whole should another
// thread ever ask.
struct HandleTable {
  std::mutex mutex;
  std::map<int64_t, QPointer<QWidget>> windows;
  int64_t next = 1;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

int64_t WindowHandleOf(QWidget* window) {
  if (window == nullptr) {
    return 0;
  }
  HandleTable& table = Table();
  const std::lock_guard lock(table.mutex);
  for (auto entry = table.windows.begin(); entry != table.windows.end();) {
    if (entry->second == nullptr) {
      entry = table.windows.erase(entry);
    } else if (entry->second == window) {
      return entry->first;
    } else {
      ++entry;
    }
  }
  const int64_t handle = table.next++;
  table.windows.emplace(handle, window);
  return handle;
}

QWidget* WindowFromHandle(int64_t handle) {
  HandleTable& table = Table();
  const std::lock_guard lock(table.mutex);
  const auto found = table.windows.find(handle);
  return found == table.windows.end() ? nullptr : found->second.data();
}

}  // namespace dravost
