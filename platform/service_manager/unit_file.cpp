#include "platform/service_manager/unit_file.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <algorithm>
#include <cctype>

#include "platform/settings/user_config_folder.h"

namespace platform {
namespace {

bool IsControl(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

// A free text as a unit file value: systemd would expand '%' as a specifier, and a control
// character would end or continue the line.
std::string UnitValue(const std::string& text) {
  std::string value;
  for (char c : text) {
    if (c == '%') {
      value += "%%";
    } else {
      value += IsControl(c) ? ' ' : c;
    }
  }
  while (!value.empty() && value.back() == '\\') {
    value.pop_back();
  }
  return value;
}

// systemd refuses a program whose name holds a quote, an apostrophe or a backslash, however it is
// escaped, and every text of a unit must be UTF-8.
bool IsFitProgramPath(const std::string& path) {
  if (std::any_of(path.begin(), path.end(),
                  [](char c) { return IsControl(c) || c == '"' || c == '\'' || c == '\\'; })) {
    return false;
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  [[maybe_unused]] const QString decoded = utf8(QByteArrayView(path.data(), path.size()));
  return !utf8.hasError();
}

// The program as the first word of a command line, in double quotes so that blanks stay part of
// it. systemd expands specifiers there ('%' is doubled) but no variables: '$' stays as it is.
std::string CommandWord(const std::string& path) {
  std::string word = "\"";
  for (char c : path) {
    if (c == '%') {
      word += c;
    }
    word += c;
  }
  return word + "\"";
}

}  // namespace

std::filesystem::path UserUnitFolder() {
  return UserConfigFolder() / "systemd" / "user";
}

std::optional<std::string> UnitName(const std::string& service_name) {
  bool fit =
      !service_name.empty() && service_name[0] != '.' &&
      std::all_of(service_name.begin(), service_name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
      });
  if (!fit) {
    return std::nullopt;
  }
  std::string name = service_name;
  std::transform(name.begin(), name.end(), name.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return name + ".service";
}

std::optional<std::string> UnitFileText(const std::string& display_name,
                                        const std::filesystem::path& program) {
  const std::string& path = program.native();
  if (!program.is_absolute() || !IsFitProgramPath(path)) {
    return std::nullopt;
  }
  return "[Unit]\n"
         "Description=" +
         UnitValue(display_name) +
         "\n"
         "PartOf=graphical-session.target\n"
         "After=graphical-session.target\n"
         "\n"
         "[Service]\n"
         "Type=notify\n"
         "ExecStart=" +
         CommandWord(path) +
         "\n"
         "\n"
         "[Install]\n"
         "WantedBy=graphical-session.target\n";
}

}  // namespace platform
