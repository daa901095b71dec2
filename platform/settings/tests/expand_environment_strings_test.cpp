#include "platform/settings/expand_environment_strings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

TEST(ExpandEnvironmentStringsTest, ReplacesReferencesToSetVariablesOnly) {
  ::setenv("QVT_EXPAND_A", "alpha", 1);
  ::setenv("QVT_EXPAND_EMPTY", "", 1);
  ::unsetenv("QVT_EXPAND_UNSET");
  const struct {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"%QVT_EXPAND_A%", "alpha"},
      {"x%QVT_EXPAND_A%y%QVT_EXPAND_A%", "xalphayalpha"},
      {"[%QVT_EXPAND_EMPTY%]", "[]"},
      {"%QVT_EXPAND_UNSET%", "%QVT_EXPAND_UNSET%"},
      {"%QVT_EXPAND_UNSET%QVT_EXPAND_A%", "%QVT_EXPAND_UNSETalpha"},
      {"100%", "100%"},
      {"%%", "%%"},
      {"50% of %QVT_EXPAND_A%", "50% of alpha"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExpandEnvironmentStrings(c.text), c.expanded) << c.text;
  }
}

}  // namespace
}  // namespace platform
