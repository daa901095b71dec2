#include "corvanta/src/message_box_line.h"

#include <iconv.h>

#include <cstdio>

#include "corvanta/src/standard_error_line.h"

namespace corvanta {

namespace {

// Converts one byte of an 8-bit code page at a time, so that an undefined byte costs only itself.
class CodePageToUtf8 {
 public:
  explicit CodePageToUtf8(uint32_t code_page)
      : converter_(iconv_open("UTF-8", ("CP" + std::to_string(code_page)).c_str())) {}
  ~CodePageToUtf8() {
    if (converter_ != kNoConverter) {
      iconv_close(converter_);
    }
  }
  CodePageToUtf8(const CodePageToUtf8&) = delete;
  CodePageToUtf8& operator=(const CodePageToUtf8&) = delete;

  // Appends the byte's character; false when the code page has none for it.
  bool Append(char byte, std::string& out) {
    if (converter_ == kNoConverter) {
      return false;
    }
    char in[1] = {byte};
    char utf8[8];
    char* in_at = in;
    size_t in_left = 1;
    char* out_at = utf8;
    size_t out_left = sizeof utf8;
    if (iconv(converter_, &in_at, &in_left, &out_at, &out_left) == static_cast<size_t>(-1)) {
      iconv(converter_, nullptr, nullptr, nullptr, nullptr);
      return false;
    }
    out.append(utf8, static_cast<size_t>(out_at - utf8));
    return true;
  }

 private:
  static inline const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
  iconv_t converter_;
};

void AppendEscaped(std::string_view bytes, CodePageToUtf8& converter, std::string& out) {
  out += '"';
  for (char byte : bytes) {
    auto code = static_cast<unsigned char>(byte);
    if (byte == '\n') {
      out += "\\n";
    } else if (byte == '"' || byte == '\\') {
      out += '\\';
      out += byte;
    } else if (code >= 0x20 && code < 0x7F) {
      out += byte;
    } else if (code < 0x80 || !converter.Append(byte, out)) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", code);
      out += escape;
    }
  }
  out += '"';
}

}  // namespace

std::string MessageBoxLine(std::string_view text, std::string_view caption, uint32_t code_page) {
  CodePageToUtf8 converter(code_page);
  std::string line = "corvanta: message box ";
  AppendEscaped(caption, converter, line);
  line += ": ";
  AppendEscaped(text, converter, line);
  line += '\n';
  return line;
}

void WriteMessageBoxLine(std::string_view text, std::string_view caption, uint32_t code_page) {
  WriteStandardErrorLine(MessageBoxLine(text, caption, code_page));
}

}  // namespace corvanta
