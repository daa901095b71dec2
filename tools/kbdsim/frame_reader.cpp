#include "tools/kbdsim/frame_reader.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

#include "keyboards/frames/control_bytes.h"
#include "keyboards/frames/display_line_frame.h"
#include "keyboards/frames/memory_write_frame.h"

namespace kbdsim {

namespace {

using keyboards::kDisplayLineFrameSize;
using keyboards::kDisplayWidth;
using keyboards::kMemoryWrite;
using keyboards::kMemoryWriteFrameSize;

std::string Hex(std::string_view bytes) {
  std::string text = "bytes:";
  for (unsigned char byte : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", byte);
    text += hex;
  }
  return text;
}

// The display's Windows-1252 text in UTF-8 for the terminal; control characters and bytes with no
// character become '?'.
std::string DisplayText(std::string_view text) {
  std::string printable;
  for (char c : text) {
    printable += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  }
  iconv_t convert = iconv_open("UTF-8", "WINDOWS-1252");
  if (convert == reinterpret_cast<iconv_t>(-1)) {
    return printable;
  }
  std::string utf8;
  char* in = printable.data();
  size_t in_left = printable.size();
  while (in_left > 0) {
    char out[64];
    char* out_ptr = out;
    size_t out_left = sizeof out;
    size_t result = iconv(convert, &in, &in_left, &out_ptr, &out_left);
    utf8.append(out, static_cast<size_t>(out_ptr - out));
    if (result == static_cast<size_t>(-1) && errno != E2BIG) {
      utf8 += '?';
      ++in;
      --in_left;
    }
  }
  iconv_close(convert);
  return utf8;
}

}  // namespace

std::vector<FrameEvent> FrameReader::Feed(std::string_view bytes) {
  std::vector<FrameEvent> events;
  std::string stray;
  const auto flush_stray = [&] {
    if (!stray.empty()) {
      events.push_back({Hex(stray), std::nullopt});
      stray.clear();
    }
  };
  for (char byte : bytes) {
    if (frame_.empty() && byte != static_cast<char>(keyboards::kStx)) {
      stray += byte;
      continue;
    }
    frame_ += byte;
    const bool memory = frame_.size() >= 2 && static_cast<uint8_t>(frame_[1]) == kMemoryWrite;
    const std::size_t size = memory ? kMemoryWriteFrameSize : kDisplayLineFrameSize;
    const bool bad_line_byte = frame_.size() == 2 && !memory && byte != 0x00 && byte != 0x01;
    const bool bad_end = frame_.size() == size && byte != static_cast<char>(keyboards::kEtx);
    if (bad_line_byte || bad_end) {
      stray += frame_;
      frame_.clear();
    } else if (frame_.size() == size) {
      flush_stray();
      if (memory) {
        const MemoryWrite write{static_cast<uint16_t>(static_cast<uint8_t>(frame_[2]) << 8 |
                                                      static_cast<uint8_t>(frame_[3])),
                                static_cast<uint8_t>(frame_[4])};
        char report[32];
        std::snprintf(report, sizeof report, "memory %04X := %02X", write.address, write.value);
        events.push_back({report, write});
      } else {
        events.push_back({"line " + std::to_string(frame_[1]) + ": |" +
                              DisplayText(std::string_view(frame_).substr(2, kDisplayWidth)) + "|",
                          std::nullopt});
      }
      frame_.clear();
    }
  }
  flush_stray();
  return events;
}

}  // namespace kbdsim
