// PutBmp against ecrsim: one-bit bitmaps made by ImageMagick and by hand, the checks of the file in
// their order, both upload forms, and the bits as they reach the register.
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "corvanta/corvanta.h"
#include "corvanta/tests/ecrsim_process.h"
#include "testing/child_process.h"

namespace corvanta {
namespace {

using quorvant::testing::ChildProcess;
using testing::Ecrsim;
using testing::PortFolder;
using testing::RecordingHost;
using Box = RecordingHost::Box;

constexpr CorvantaWindow kRowWindow = 31;
constexpr CorvantaWindow kCountWindow = 32;
// ImageMagick's own program: another convert may come first on the path.
constexpr const char* kConvert = "/usr/bin/convert";

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void Put32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[at + i] = static_cast<char>(value >> (8 * i));
  }
}

// A BMP file written by hand: the 54-byte header, a black-and-white palette and the stored rows
// (bottom row first, each padded to a multiple of 4 bytes by the caller).
std::string HandMadeBmp(int32_t width, int32_t height, uint16_t bits_per_pixel,
                        const std::string& stored_rows, uint32_t pixel_offset = 62) {
  std::string bytes(62, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put32(bytes, 2, static_cast<uint32_t>(62 + stored_rows.size()));
  Put32(bytes, 10, pixel_offset);
  Put32(bytes, 14, 40);
  Put32(bytes, 18, static_cast<uint32_t>(width));
  Put32(bytes, 22, static_cast<uint32_t>(height));
  bytes[26] = 1;
  bytes[28] = static_cast<char>(bits_per_pixel);
  // Palette: black, then white.
  Put32(bytes, 58, 0x00FFFFFF);
  return bytes + stored_rows;
}

std::string Windows1253(const char* utf8) {
  iconv_t converter = iconv_open("CP1253", "UTF-8");
  std::string in(utf8);
  std::string out(in.size() * 2, '\0');
  char* in_at = in.data();
  size_t in_left = in.size();
  char* out_at = out.data();
  size_t out_left = out.size();
  iconv(converter, &in_at, &in_left, &out_at, &out_left);
  iconv_close(converter);
  out.resize(out.size() - out_left);
  return out;
}

class BitmapUploadTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = folder_.Path() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::string Fifo(const std::string& name) {
    std::string path = folder_.Path() + "/" + name;
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    return path;
  }

  // A BMP file that ImageMagick makes from its arguments (a size, a pattern, options).
  std::string Convert(const std::string& name, std::vector<std::string> arguments) {
    std::string path = folder_.Path() + "/" + name;
    arguments.push_back("bmp3:" + path);
    EXPECT_EQ(ChildProcess(kConvert, arguments).Wait(), 0) << name;
    return path;
  }

  // The file's bits as ImageMagick reads them, written as ecrsim writes what the register stored:
  // a PBM whose 1 is a bit 0 of the file. ImageMagick writes black as 1, so where the file's
  // palette starts with white rather than black its pixels are the file's bits inverted.
  std::string ExpectedPbm(const std::string& bmp) {
    std::string pbm = bmp + ".expected.pbm";
    EXPECT_EQ(ChildProcess(kConvert, {bmp, "pbm:" + pbm}).Wait(), 0);
    std::string expected = FileBytes(pbm);
    std::string source = FileBytes(bmp);
    bool white_first = static_cast<unsigned char>(source.at(54)) == 0xFF;
    if (white_first) {
      // After "P4\n<width> <height>\n".
      size_t pixels = expected.find('\n', expected.find('\n') + 1) + 1;
      for (size_t i = pixels; i < expected.size(); ++i) {
        expected[i] = static_cast<char>(~expected[i]);
      }
    }
    return expected;
  }

  // The window texts other than the link's "REF", in order.
  std::vector<RecordingHost::WindowText> Progress() const {
    std::vector<RecordingHost::WindowText> progress;
    for (const RecordingHost::WindowText& text : host_.Texts()) {
      if (text.window == kRowWindow || text.window == kCountWindow) {
        progress.push_back(text);
      }
    }
    return progress;
  }

  int32_t Put(int32_t port, int32_t number, const std::string& path, int32_t mode) {
    return PutBmp(port, number, path.c_str(), static_cast<int32_t>(kRowWindow),
                  static_cast<int32_t>(kCountWindow), mode);
  }

  PortFolder folder_;
  RecordingHost host_;
  std::string one_byte_ = Write("a5.bmp", HandMadeBmp(8, 1, 1, std::string("\xA5\0\0\0", 4)));
};

TEST_F(BitmapUploadTest, RowByRowEachRowIsOneCommandAndTheRowWindowComesFirst) {
  {
    Ecrsim ecr(folder_, 1);
    EXPECT_EQ(Put(1, 3, one_byte_, 0), 0);
    EXPECT_EQ(ecr.Reported("command: "), (std::vector<std::string>{"$/3/8/1/1/A5/"}));
    EXPECT_EQ(Progress(),
              (std::vector<RecordingHost::WindowText>{{kCountWindow, "1"}, {kRowWindow, "0"}}));
  }
  // A refused row was announced before its command all the same.
  host_.Clear();
  Ecrsim ecr(folder_, 1, {"--status-row", "1=05"});
  EXPECT_EQ(Put(1, 3, one_byte_, 0), 5);
  EXPECT_EQ(Progress(),
            (std::vector<RecordingHost::WindowText>{{kCountWindow, "1"}, {kRowWindow, "0"}}));
}

TEST_F(BitmapUploadTest, HeaderRowsEndTheRowWindowFollowsTheRegistersAcceptance) {
  {
    Ecrsim ecr(folder_, 2);
    EXPECT_EQ(Put(2, 3, one_byte_, 2), 0);
    EXPECT_EQ(ecr.Reported("command: "), (std::vector<std::string>{"B/3/8/1/2/", "$/A5/", "E/"}));
    EXPECT_EQ(Progress(),
              (std::vector<RecordingHost::WindowText>{{kCountWindow, "1"}, {kRowWindow, "0"}}));
  }
  host_.Clear();
  Ecrsim ecr(folder_, 2, {"--status-row", "1=05"});
  EXPECT_EQ(Put(2, 3, one_byte_, 2), 5);
  EXPECT_EQ(ecr.Reported("command: "), (std::vector<std::string>{"B/3/8/1/2/", "$/A5/"}));
  EXPECT_EQ(Progress(), (std::vector<RecordingHost::WindowText>{{kCountWindow, "1"}}));
}

TEST_F(BitmapUploadTest, RowsGoTopRowFirstAndARefusedRowEndsTheUpload) {
  // Stored bottom-up: the bottom row 0F first, then 3C, then the top row F0.
  std::string three_rows =
      Write("three.bmp", HandMadeBmp(8, 3, 1, std::string("\x0F\0\0\0\x3C\0\0\0\xF0\0\0\0", 12)));
  {
    Ecrsim ecr(folder_, 3);
    EXPECT_EQ(Put(3, 0, three_rows, 0), 0);
    EXPECT_EQ(ecr.Reported("command: "),
              (std::vector<std::string>{"$/0/8/3/1/F0/", "$/0/8/3/2/3C/", "$/0/8/3/3/0F/"}));
  }
  Ecrsim ecr(folder_, 3, {"--status-row", "2=05"});
  EXPECT_EQ(Put(3, 7, three_rows, 0), 5);
  EXPECT_EQ(ecr.Reported("command: ").size(), 2u);
}

TEST_F(BitmapUploadTest, AFileTheChecksRefuseShowsOneBoxAndSendsNothing) {
  const std::string kError = Windows1253("Εrror");
  const std::string one_row(4, '\0');
  struct Case {
    std::string name;
    std::string path;
    int32_t number;
    int32_t mode;
    Box box;
    int32_t result;
  };
  auto file_error = [&](const char* caption) { return Box{kError, caption, 1253}; };
  const std::vector<Case> cases = {
      {"number -1", one_byte_, -1, 0,
       Box{"Parameter error:", "<bitmapno> must be an integer number ranged 0 - 7\n", 1252}, 0},
      {"number 8", one_byte_, 8, 2,
       Box{"Parameter error:", "<bitmapno> must be an integer number ranged 0 - 7\n", 1252}, 0},
      {"missing", folder_.Path() + "/missing.bmp", 0, 0,
       file_error("File error: Could not open image file"), 0},
      {"a folder", folder_.Path(), 0, 0, file_error("File error: Could not open image file"), 0},
      // A pipe without a writer would hold an open for reading for ever.
      {"a pipe", Fifo("pipe.bmp"), 0, 0, file_error("File error: Could not open image file"), 0},
      {"short header", Write("short.bmp", HandMadeBmp(8, 1, 1, one_row).substr(0, 30)), 0, 0,
       file_error("File error: Could not read bitmap header"), 0},
      {"24 bits", Convert("24.bmp", {"-size", "8x2", "xc:red", "-type", "truecolor"}), 0, 0,
       file_error("Format error: BMP file must be back & white format"), 101},
      {"width 257, mode 0", Write("w257.bmp", HandMadeBmp(257, 1, 1, std::string(36, '\0'))), 0, 0,
       file_error("Format error: BMP file width must be in range 1-256"), 0},
      {"width 257, mode 2", folder_.Path() + "/w257.bmp", 0, 2,
       Box{"Bitmap width must be multiple of 8..", "", 1252}, 0},
      {"width 12", Write("w12.bmp", HandMadeBmp(12, 1, 1, one_row)), 0, 1,
       Box{"Bitmap width must be multiple of 8..", "", 1252}, 0},
      {"width 513", Write("w513.bmp", HandMadeBmp(513, 1, 1, std::string(68, '\0'))), 0, 2,
       file_error("Format error: BMP file width must be in range 1-512"), 0},
      {"width 0", Write("w0.bmp", HandMadeBmp(0, 1, 1, one_row)), 0, 0,
       file_error("Format error: BMP file width must be in range 1-256"), 0},
      {"height 0", Write("h0.bmp", HandMadeBmp(8, 0, 1, one_row)), 0, 0,
       file_error("Format error: BMP file height must be in range 1-256"), 0},
      {"height 300, mode 0", Write("h300.bmp", HandMadeBmp(8, 300, 1, one_row)), 0, 0,
       file_error("Format error: BMP file height must be in range 1-256"), 0},
      {"top-down", Write("top-down.bmp", HandMadeBmp(8, -1, 1, one_row)), 0, 2,
       file_error("Format error: BMP file height must be in range 1-512"), 0},
      {"pixels past the end", Write("past.bmp", HandMadeBmp(8, 2, 1, one_row)), 0, 0,
       file_error("File error: Could not load image data"), 0},
      {"pixel offset past the end", Write("offset.bmp", HandMadeBmp(8, 1, 1, one_row, 1000)), 0, 0,
       file_error("File error: Could not load image data"), 0},
  };
  Ecrsim ecr(folder_, 4);
  for (const Case& c : cases) {
    host_.Clear();
    EXPECT_EQ(Put(4, c.number, c.path, c.mode), c.result) << c.name;
    EXPECT_EQ(host_.Boxes(), std::vector<Box>{c.box}) << c.name;
    EXPECT_TRUE(Progress().empty()) << c.name;
  }
  host_.Clear();
  EXPECT_EQ(PutBmp(4, 0, nullptr, 0, 0, 0), 0);
  EXPECT_EQ(host_.Boxes(), std::vector<Box>{file_error("File error: Could not open image file")});
  EXPECT_EQ(ecr.Received(), "");
  EXPECT_EQ(kError, "\xC5rror");
}

TEST_F(BitmapUploadTest, TheRegisterGetsTheBitsAsImageMagickReadsThem) {
  struct Case {
    const char* name;
    std::vector<std::string> convert;
    int32_t mode;
  };
  const std::vector<Case> cases = {
      {"checkerboard 64x16", {"-size", "64x16", "pattern:checkerboard"}, 0},
      {"gradient 200x3", {"-size", "200x3", "gradient:"}, 0},
      {"hexagons 512x40", {"-size", "512x40", "pattern:hexagons"}, 2},
      {"white 264x2", {"-size", "264x2", "xc:white"}, 3},
  };
  std::string stored = folder_.Path() + "/stored";
  std::filesystem::create_directory(stored);
  Ecrsim ecr(folder_, 5, {"--bitmap-dir", stored});
  int32_t number = 0;
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.convert;
    arguments.insert(arguments.end(), {"-monochrome", "-type", "bilevel"});
    std::string bmp = Convert(std::string(c.name) + ".bmp", arguments);
    EXPECT_EQ(Put(5, number, bmp, c.mode), 0) << c.name;
    ASSERT_TRUE(ecr.WaitForReport("stored bitmap: " + stored + "/bitmap-" + std::to_string(number) +
                                  ".pbm"))
        << c.name;
    EXPECT_EQ(FileBytes(stored + "/bitmap-" + std::to_string(number) + ".pbm"), ExpectedPbm(bmp))
        << c.name;
    number = (number + 1) % 8;
  }
}

}  // namespace
}  // namespace corvanta
