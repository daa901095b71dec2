// The register's response bytes as the link collects, checks and reads them.
#include "corvanta/src/ecr_response.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cash_register/frames/ecr_frame.h"

using cash_register::EcrCheckDigits;
using cash_register::EcrCheckValue;

namespace corvanta {
namespace {

using std::string_literals::operator""s;

// Each case ends in the check digits of everything before them, built with
// EcrCheckDigits(EcrCheckValue(...)), so only the field reading is under test. The case
// "00/00/00/1234/66" shows that the text between the third field and the check digits becomes the
// data.
TEST(EcrResponseTest, FieldsAreReadAsAHexadecimalScanReadsThem) {
  struct Case {
    std::string body;
    int32_t status, flags, third_field;
    std::string data;
  };
  const std::vector<Case> cases = {
      {"00/00/00/73", 0, 0, 0, ""},
      {"00/00/00/1234/66", 0, 0, 0, "1234"},
      {"3f/A0/7B/" + EcrCheckDigits(EcrCheckValue("3f/A0/7B/")), 0x3F, 0xA0, 0x7B, ""},
      // Any byte separates; data may hold separators and zero bytes.
      {"01x02y03z\0/:/"s + EcrCheckDigits(EcrCheckValue("01x02y03z\0/:/"s)), 1, 2, 3, "\0/:"s},
      // One digit and a separator blank; a sign; a field that runs on over blanks into the next.
      {"5 /-1/ 2/" + EcrCheckDigits(EcrCheckValue("5 /-1/ 2/")), 5, -1, 2, ""},
      {"  / 9/07/" + EcrCheckDigits(EcrCheckValue("  / 9/07/")), 9, 9, 7, ""},
  };
  // ParseEcrResponse takes the body between STX and ETX without those bytes.
  for (const Case& c : cases) {
    std::optional<EcrResponse> response = ParseEcrResponse(c.body);
    ASSERT_TRUE(response) << c.body;
    EXPECT_EQ(response->status, c.status) << c.body;
    EXPECT_EQ(response->flags, c.flags) << c.body;
    EXPECT_EQ(response->third_field, c.third_field) << c.body;
    EXPECT_EQ(response->data, c.data) << c.body;
  }
}

// These are refused, in order: a status changed without its check digits; a body one byte short;
// an empty body; wrong check digits; a status that is not hexadecimal; and a blank third field.
TEST(EcrResponseTest, BadResponsesAreRefused) {
  for (std::string body : {"05/00/00/1234/66"s, "00/00/0/73"s, ""s, "00/00/00/74"s,
                           "G0/00/00/" + EcrCheckDigits(EcrCheckValue("G0/00/00/")),
                           "00/00/ / " + EcrCheckDigits(EcrCheckValue("00/00/ / "))}) {
    EXPECT_FALSE(ParseEcrResponse(body)) << body;
  }
}

// Each check character is read as its code minus '0', so characters past '9' still count.
TEST(EcrResponseTest, TheCheckDigitsCountAsDigitsWhateverTheyAre) {
  // "00/00/00/" checks to 73: 10 * ('6' - '0') + ('=' - '0') = 60 + 13.
  EXPECT_TRUE(ParseEcrResponse("00/00/00/6="));
  // '7' and ':' give 70 + 10 = 80, not the 73 that "00/00/00/" checks to.
  EXPECT_FALSE(ParseEcrResponse("00/00/00/7:"));
}

// Add returns true only on ETX, which ends the response. The ETX itself is not kept.
TEST(EcrResponseTest, TheCollectorKeepsAtMost299BytesAndReadsOnToTheEtx) {
  EcrResponseCollector fits;
  for (int i = 0; i < 299; ++i) {
    EXPECT_FALSE(fits.Add('a'));
  }
  EXPECT_TRUE(fits.Add(cash_register::kEtx));
  EXPECT_FALSE(fits.Overflowed());
  EXPECT_EQ(fits.Body(), std::string(299, 'a'));

  // Past 299 bytes the collector drops further bytes and only marks the overflow. It still reads
  // on, so the ETX of an over-long response is found.
  EcrResponseCollector outgrown;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_FALSE(outgrown.Add('b'));
  }
  EXPECT_TRUE(outgrown.Overflowed());
  EXPECT_EQ(outgrown.Body().size(), 299u);
  EXPECT_TRUE(outgrown.Add(cash_register::kEtx));
}

}  // namespace
}  // namespace corvanta
