#include "tools/ecrsim/reply_script.h"

#include <charconv>
#include <cstdio>
#include <fstream>

#include "cash_register/frames/ecr_frame.h"

namespace ecrsim {

std::optional<std::string> Unescape(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    if (++i == text.size()) {
      return std::nullopt;
    }
    switch (text[i]) {
      case '\\':
        bytes += '\\';
        break;
      case 't':
        bytes += '\t';
        break;
      case 'n':
        bytes += '\n';
        break;
      case 'r':
        bytes += '\r';
        break;
      case 'x': {
        uint8_t byte = 0;
        const char* digits = text.data() + i + 1;
        if (i + 2 >= text.size() ||
            std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) {
          return std::nullopt;
        }
        bytes += static_cast<char>(byte);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return bytes;
}

std::string Escape(std::string_view bytes) {
  std::string text;
  for (char byte : bytes) {
    auto code = static_cast<unsigned char>(byte);
    if (code >= 0x20 && code < 0x7F && byte != '\\') {
      text += byte;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", code);
      text += escape;
    }
  }
  return text;
}

std::string ReplyBody(std::string_view reply) {
  if (!reply.ends_with("**")) {
    return std::string(reply);
  }
  std::string body(reply.substr(0, reply.size() - 2));
  return body + cash_register::EcrCheckDigits(cash_register::EcrCheckValue(body));
}

std::string FieldsReply(uint8_t status, uint8_t flags, uint8_t third_field, std::string_view data) {
  char fields[16];
  std::snprintf(fields, sizeof fields, "%02X/%02X/%02X/", status, flags, third_field);
  std::string reply = fields;
  if (!data.empty()) {
    reply += data;
    reply += '/';
  }
  return ReplyBody(reply + "**");
}

std::optional<std::string> ReplyScript::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return "cannot read " + path;
  }
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.empty() || line[0] == '#') {
      continue;
    }
    size_t tab = line.find('\t');
    std::optional<std::string> command =
        tab != std::string::npos ? Unescape(line.substr(0, tab)) : std::nullopt;
    std::optional<std::string> reply =
        tab != std::string::npos ? Unescape(line.substr(tab + 1)) : std::nullopt;
    if (!command || !reply) {
      return path + ":" + std::to_string(number) + ": not COMMAND<tab>REPLY with valid escapes";
    }
    replies_[*command] = ReplyBody(*reply);
  }
  return std::nullopt;
}

const std::string* ReplyScript::ReplyTo(std::string_view command) const {
  auto found = replies_.find(command);
  return found != replies_.end() ? &found->second : nullptr;
}

}  // namespace ecrsim
