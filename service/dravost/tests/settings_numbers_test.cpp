#include "service/dravost/settings_numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "service/dravost/command_line.h"
#include "service/dravost/mail_display_texts.h"
#include "testing/scoped_environment.h"
#include "testing/scratch_folder.h"

namespace dravost {
namespace {

TEST(CommandLineTest, OnlyTheExactSwitchesAct) {
  const struct {
    std::string text;
    CommandLineSwitch expected;
  } cases[] = {
      {"-install", CommandLineSwitch::kInstall}, {"-uninstall", CommandLineSwitch::kUninstall},
      {"-stop", CommandLineSwitch::kStop},       {"", CommandLineSwitch::kStart},
      {"-start", CommandLineSwitch::kStart},     {"-INSTALL", CommandLineSwitch::kStart},
      {"-install ", CommandLineSwitch::kStart},  {"-install x", CommandLineSwitch::kStart},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.text), c.expected) << '"' << c.text << '"';
  }
  const char* argv[] = {"dravost", "-install", "x"};
  EXPECT_EQ(CommandLineText(3, argv), "-install x");
  EXPECT_EQ(CommandLineText(1, argv), "");
}

TEST(SettingsNumbersTest, SoundAndDelayTakeOnlyWholeNumbersInRange) {
  EXPECT_EQ(SoundFromText("1"), 1);
  EXPECT_EQ(SoundFromText("0"), 0);
  EXPECT_EQ(SoundFromText("255"), 255);
  for (const char* bad : {"999", "-1", "abc", "", "1.5", "0x1"}) {
    EXPECT_EQ(SoundFromText(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(DelayMinutes("2"), 2);
  EXPECT_EQ(DelayMinutes(" 3 "), 3);
  EXPECT_EQ(DelayMinutes("5.0"), 5);
  for (const char* never : {"0", "-2", "2.5", "abc", "", "1e9", "inf", "nan"}) {
    EXPECT_EQ(DelayMinutes(never), std::nullopt) << never;
  }
}

// While it lives, the numbers of the C library follow a locale whose decimal point is a comma, as
// they do in the desktop sessions of many countries (Qt sets the process's locale from the
// environment). The locale is made with localedef in a scratch folder.
class CommaDecimalPoint {
 public:
  CommaDecimalPoint() {
    std::ofstream(folder_.Path() / "comma.def") << "LC_NUMERIC\n"
                                                   "decimal_point \"<U002C>\"\n"
                                                   "thousands_sep \"<U002E>\"\n"
                                                   "grouping 3;3\n"
                                                   "END LC_NUMERIC\n";
    // localedef warns of the categories that the definition leaves out and makes it all the same.
    const std::string command = "localedef -c -i '" + (folder_.Path() / "comma.def").string() +
                                "' -f ANSI_X3.4-1968 '" + (folder_.Path() / "comma").string() +
                                "' >/dev/null 2>&1";
    [[maybe_unused]] const int status = std::system(command.c_str());
    made_ = std::setlocale(LC_NUMERIC, "comma") != nullptr &&
            std::strcmp(std::localeconv()->decimal_point, ",") == 0;
  }
  ~CommaDecimalPoint() { std::setlocale(LC_NUMERIC, "C"); }

  // False when localedef cannot make the locale here.
  bool Made() const { return made_; }

 private:
  quorvant::testing::ScratchFolder folder_;
  // The C library looks for the locale in the scratch folder.
  quorvant::testing::ScopedEnvironment locale_path_{"LOCPATH", folder_.Path().c_str()};
  bool made_ = false;
};

TEST(SettingsNumbersTest, AFractionHasADecimalPointWhateverTheLocale) {
  const CommaDecimalPoint comma;
  if (!comma.Made()) {
    GTEST_SKIP() << "localedef cannot make a locale with a decimal comma here";
  }
  EXPECT_EQ(DelayMinutes("5.0"), 5);
  EXPECT_EQ(SoundFromText("1.0"), 1);
  EXPECT_EQ(DelayMinutes("5,0"), std::nullopt);
}

TEST(MailDisplayTextsTest, LinesOfTheMailResults) {
  EXPECT_EQ(NewMailCountLine(3), "3 Message(s)");
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  EXPECT_EQ(NewMailSizeLine(4711, english), "Size=4,711");
  EXPECT_EQ(NewMailSizeLine(1048576, english), "Size=1,048,576");
  EXPECT_EQ(NewMailSizeLine(4711, QLocale(QLocale::German, QLocale::Germany)), "Size=4.711");
  EXPECT_EQ(NewMailSizeLine(0, english), "Size=");
  EXPECT_EQ(NewMailSizeLine(12, english), "Size=12");
  EXPECT_EQ(ErrorTextLine("abcde"), QString(11, ' ') + "abcde");
  EXPECT_EQ(ErrorTextLine("POP Error: -ERR invalid password\r\n"),
            "POP Error: -ERR invalid password\r\n");
}

}  // namespace
}  // namespace dravost
