// The variant that Velmora's registry class takes and gives: nothing, a text (Windows-1252 bytes),
// a 32-bit number or a byte array, with the conversions the class applies to what a caller hands
// it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace velmora {

using RegistryVariant =
    std::variant<std::monostate, std::string, std::int32_t, std::vector<std::uint8_t>>;

// As text: nothing gives "", a number its decimal text, bytes the characters they are.
std::string VariantText(const RegistryVariant& value);

// As a 32-bit number: nothing gives 0, a text its decimal number (a sign and blanks around it
// allowed). Nothing for a text that is no number or lies outside the 32-bit range, and for bytes.
std::optional<std::int32_t> VariantNumber(const RegistryVariant& value);

// As a byte array: bytes as they are, a text its characters. Nothing for nothing and for a number.
std::optional<std::vector<std::uint8_t>> VariantBytes(const RegistryVariant& value);

}  // namespace velmora
