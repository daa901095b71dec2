#include "testing/systemd_verify.h"

#include "testing/child_process.h"
#include "testing/scratch_folder.h"

namespace quorvant::testing {

namespace {

// A line of the shell's own when it finds no systemd-analyze to run.
constexpr char kMissing[] = "(no systemd-analyze)";

}  // namespace

std::optional<UnitVerdict> VerifyUserUnit(const std::filesystem::path& unit_file) {
  ScratchFolder runtime_folder;
  ChildProcess verify("/bin/sh", {"-c",
                                  std::string("command -v systemd-analyze >/dev/null || "
                                              "{ echo '") +
                                      kMissing +
                                      "'; exit 127; }\n"
                                      "XDG_RUNTIME_DIR=\"$1\" exec systemd-analyze verify --user "
                                      "\"$2\" 2>&1",
                                  "sh", runtime_folder.Path().string(), unit_file.string()});
  std::string said;
  // It ends in any case; its end ends the output.
  while (std::optional<std::string> line = verify.ReadLine(std::chrono::minutes(5))) {
    said += *line + "\n";
  }
  const int status = verify.Wait();
  if (said == std::string(kMissing) + "\n") {
    return std::nullopt;
  }
  return UnitVerdict{status == 0, said};
}

}  // namespace quorvant::testing
