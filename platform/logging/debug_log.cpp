#include "platform/logging/debug_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

// systemd gives the journal's stream as "device:inode" of the descriptor it connected.
bool StandardErrorIsTheJournal() {
  const char* stream = std::getenv("JOURNAL_STREAM");
  struct stat standard_error {};
  unsigned long long device = 0;
  unsigned long long inode = 0;
  return stream != nullptr && std::sscanf(stream, "%llu:%llu", &device, &inode) == 2 &&
         fstat(STDERR_FILENO, &standard_error) == 0 && standard_error.st_dev == device &&
         standard_error.st_ino == inode;
}

}  // namespace

void LogDebug(std::string_view line) {
  if (!StandardErrorIsTheJournal()) {
    return;
  }
  // The journal takes one line per priority prefix.
  std::string text = "<7>";
  text.append(line);
  text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace platform
