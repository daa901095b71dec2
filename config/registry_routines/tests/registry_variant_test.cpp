#include "config/registry_routines/registry_variant.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(RegistryVariantTest, ConvertsAsTheClassTakesItsArguments) {
  const struct {
    RegistryVariant value;
    std::string text;
    std::optional<std::int32_t> number;
    std::optional<Bytes> bytes;
  } cases[] = {
      {RegistryVariant(), "", 0, std::nullopt},
      {std::string("42"), "42", 42, Bytes{'4', '2'}},
      {std::string(" -7 "), " -7 ", -7, Bytes{' ', '-', '7', ' '}},
      {std::string("+5"), "+5", 5, Bytes{'+', '5'}},
      {std::string(""), "", std::nullopt, Bytes{}},
      {std::string("COM1"), "COM1", std::nullopt, Bytes{'C', 'O', 'M', '1'}},
      {std::string("2147483648"), "2147483648", std::nullopt,
       Bytes{'2', '1', '4', '7', '4', '8', '3', '6', '4', '8'}},
      {std::int32_t{-2147483647 - 1}, "-2147483648", -2147483647 - 1, std::nullopt},
      {Bytes{'a', 0, 'b'}, std::string("a\0b", 3), std::nullopt, Bytes{'a', 0, 'b'}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VariantText(c.value), c.text) << c.text;
    EXPECT_EQ(VariantNumber(c.value), c.number) << c.text;
    EXPECT_EQ(VariantBytes(c.value), c.bytes) << c.text;
  }
}

}  // namespace
}  // namespace velmora
