#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string_view>

#include "platform/process_list/process_list.h"

namespace platform {
namespace {

bool IsProcessFolder(std::string_view name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The base name of the process's executable; the kernel marks one replaced on disk since it
// started (as a package update does) with " (deleted)", which is no part of its name.
std::optional<std::string> ExecutableBaseName(const std::filesystem::path& folder) {
  std::string target(4096, '\0');
  const ssize_t length = readlink((folder / "exe").c_str(), target.data(), target.size());
  if (length <= 0 || static_cast<std::size_t>(length) == target.size()) {
    return std::nullopt;
  }
  target.resize(static_cast<std::size_t>(length));
  constexpr std::string_view kDeleted = " (deleted)";
  if (target.ends_with(kDeleted)) {
    target.resize(target.size() - kDeleted.size());
  }
  std::string name = std::filesystem::path(target).filename().string();
  if (name.empty()) {
    return std::nullopt;
  }
  return name;
}

// A process that has ended and waits to be reaped by its parent runs no more. Its state stands
// after the command name in parentheses, which may itself hold ") ".
bool HasEnded(const std::filesystem::path& folder) {
  std::ifstream stat_file(folder / "stat");
  std::string stat;
  if (!std::getline(stat_file, stat)) {
    return false;
  }
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos || name_end + 2 >= stat.size()) {
    return false;
  }
  const char state = stat[name_end + 2];
  return state == 'Z' || state == 'X';
}

// The real user of the process: the first of the four numbers of its status's "Uid:" line;
// nothing when the process is gone.
std::optional<uid_t> RealUser(const std::filesystem::path& folder) {
  std::ifstream status(folder / "status");
  std::string line;
  while (std::getline(status, line)) {
    unsigned int user = 0;
    if (std::sscanf(line.c_str(), "Uid: %u", &user) == 1) {
      return static_cast<uid_t>(user);
    }
  }
  return std::nullopt;
}

std::optional<std::string> CommandName(const std::filesystem::path& folder) {
  std::ifstream comm(folder / "comm");
  std::string name;
  if (!std::getline(comm, name) || name.empty()) {
    return std::nullopt;
  }
  return name;
}

}  // namespace

ProcProcessList::ProcProcessList(std::filesystem::path proc_root, uid_t user)
    : proc_root_(std::move(proc_root)), user_(user) {}

std::optional<std::vector<std::string>> ProcProcessList::ExecutableNames() {
  std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(proc_root_.c_str()), closedir);
  if (!folder) {
    return std::nullopt;
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(folder.get())) {
    if (!IsProcessFolder(entry->d_name)) {
      continue;
    }
    const std::filesystem::path process = proc_root_ / entry->d_name;
    if (RealUser(process) != user_) {
      continue;
    }
    std::optional<std::string> name = ExecutableBaseName(process);
    if (!name && !HasEnded(process)) {
      name = CommandName(process);
    }
    if (name) {
      names.push_back(std::move(*name));
    }
  }
  return names;
}

}  // namespace platform
