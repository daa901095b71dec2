#include "corvanta/src/lookup_tables.h"

#include <mutex>

#include "corvanta/src/host_sinks.h"

namespace corvanta {

namespace {

struct Folder {
  std::mutex mutex;
  std::string path;
};

Folder& DatabaseFolder() {
  static Folder* folder = new Folder;
  return *folder;
}

std::string InFolder(const char* name) {
  Folder& folder = DatabaseFolder();
  std::lock_guard lock(folder.mutex);
  return folder.path + name;
}

}  // namespace

void SetDatabaseFolder(const char* path) {
  Folder& folder = DatabaseFolder();
  std::lock_guard lock(folder.mutex);
  folder.path = path != nullptr ? path : "";
}

std::string ItemTablePath() {
  return InFolder("PLUS");
}

std::string CustomerTablePath() {
  return InFolder("CLIENTS");
}

void ShowTableNotOpenedBox() {
  ShowHostMessageBox(
      "\xC1\xE4\xF5\xED\xE1\xEC\xDF\xE1 \xC1\xED\xEF\xDF\xE3\xEC\xE1\xF4\xEF\xF2 "
      "\xC1\xF1\xF7\xE5\xDF\xEF\xF5 \xC5\xE9\xE4\xFE\xED.",
      "\xCB\xDC\xE8\xEF\xF2", kWindows1253);
}

}  // namespace corvanta
