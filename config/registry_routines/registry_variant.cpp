#include "config/registry_routines/registry_variant.h"

#include <charconv>
#include <string_view>

#include "keyboards/frames/key_code_number.h"

namespace velmora {

namespace {

template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

std::string VariantText(const RegistryVariant& value) {
  return std::visit(Overloaded{[](std::monostate) { return std::string(); },
                               [](const std::string& text) { return text; },
                               [](std::int32_t number) { return std::to_string(number); },
                               [](const std::vector<std::uint8_t>& bytes) {
                                 return std::string(bytes.begin(), bytes.end());
                               }},
                    value);
}

std::optional<std::int32_t> VariantNumber(const RegistryVariant& value) {
  return std::visit(
      Overloaded{[](std::monostate) -> std::optional<std::int32_t> { return 0; },
                 [](const std::string& text) -> std::optional<std::int32_t> {
                   std::string_view digits = keyboards::TrimBlanks(text);
                   if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') {
                     digits.remove_prefix(1);
                   }
                   std::int32_t number = 0;
                   const auto [end, error] =
                       std::from_chars(digits.data(), digits.data() + digits.size(), number);
                   if (digits.empty() || error != std::errc() ||
                       end != digits.data() + digits.size()) {
                     return std::nullopt;
                   }
                   return number;
                 },
                 [](std::int32_t number) -> std::optional<std::int32_t> { return number; },
                 [](const std::vector<std::uint8_t>&) -> std::optional<std::int32_t> {
                   return std::nullopt;
                 }},
      value);
}

std::optional<std::vector<std::uint8_t>> VariantBytes(const RegistryVariant& value) {
  using Bytes = std::optional<std::vector<std::uint8_t>>;
  return std::visit(
      Overloaded{[](std::monostate) -> Bytes { return std::nullopt; },
                 [](const std::string& text) -> Bytes {
                   return std::vector<std::uint8_t>(text.begin(), text.end());
                 },
                 [](std::int32_t) -> Bytes { return std::nullopt; },
                 [](const std::vector<std::uint8_t>& bytes) -> Bytes { return bytes; }},
      value);
}

}  // namespace velmora
