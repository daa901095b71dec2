// What the simulated register answers: the texts of its responses (the bytes between STX and ETX)
// and the script of replies to commands other than the status query and the bitmap commands.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ecrsim {

// Bytes from a text with C escapes: \xNN, \\, \t, \n, \r.
std::optional<std::string> Unescape(std::string_view text);

// Bytes as a text: printable ASCII as it is, backslash and the rest as \xNN.
std::string Escape(std::string_view bytes);

// A reply as the register sends it between STX and ETX: a reply that ends in "**" has them
// replaced by the check digits over everything before them; any other stands as it is, so that a
// script can give wrong check digits too.
std::string ReplyBody(std::string_view reply);

// "SS/FF/TT/" (two upper-case hexadecimal digits each), then the data and "/" when there are
// data, then the check digits.
std::string FieldsReply(uint8_t status, uint8_t flags, uint8_t third_field,
                        std::string_view data = {});

// A script file: one rule a line, the command, a tab, the reply (both with escapes); blank lines
// and lines starting with '#' are skipped.
class ReplyScript {
 public:
  // The error of the first bad line; nothing when the file was read.
  std::optional<std::string> Load(const std::string& path);
  // The reply to the command, already as ReplyBody gives it; null when no rule names it.
  const std::string* ReplyTo(std::string_view command) const;

 private:
  std::map<std::string, std::string, std::less<>> replies_;
};

}  // namespace ecrsim
