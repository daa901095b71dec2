// The keyboard models that the system serves, one row of facts each. The programs and the tools
// ask a model's row what they need of it, a trait rather than the model's number, so that a model
// added here is served wherever its traits are asked about.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "keyboards/orinda/orinda_key_codes.h"

namespace keyboards {

// The elements of both programs' per-key tables (the service's key maps, Velmora's key entries,
// texts and buttons), indices 0 to 145: room for every model's keys as either program counts them.
inline constexpr std::size_t kKeyTableSize = 146;

// What the number in a model's key-code frames is.
enum class KeyCodes : uint8_t {
  // The key's number, 1 to the key count, taken as sent.
  kAsSent,
  // A raw key code, which the Orinda table turns into the key's position 1 to 49.
  kOrindaTable,
};

struct ModelFacts {
  // As the model chooser offers it.
  std::string_view name;
  // Its section of the settings.
  std::string_view section;
  std::size_t key_count = 0;
  KeyCodes key_codes = KeyCodes::kAsSent;
  // The service shows each key's entry and frame text on the keyboard's display.
  bool echoes_on_display = false;
  // The keyboard keeps a text per key in its memory, which Velmora writes ("Download Keys").
  bool has_memory = false;
  // It takes a handshake setting, which Velmora sends.
  bool has_handshake = false;
  // It works in Direct or ASCII mode: Velmora sends the mode, keeps it in "PROG" and edits an
  // ASCII key map ("FNAMEA") beside the Direct one.
  bool has_mode = false;
};

inline constexpr auto kModels = std::to_array<ModelFacts>({
    {.name = "RMX-128",
     .section = "QUORVANT_KEYB128",
     .key_count = 128,
     .echoes_on_display = true,
     .has_memory = true,
     .has_handshake = true,
     .has_mode = true},
    {.name = "RMX-98",
     .section = "QUORVANT_KEYB98",
     .key_count = 98,
     .echoes_on_display = true,
     .has_memory = true,
     .has_handshake = true,
     .has_mode = true},
    {.name = "RMX-30",
     .section = "QUORVANT_KEYB30",
     .key_count = 30,
     .echoes_on_display = true,
     .has_memory = true,
     .has_handshake = true,
     .has_mode = true},
    {.name = "Orinda 450",
     .section = "QUORVANT_KEYB450",
     .key_count = OrindaKeyCodes.size(),
     .key_codes = KeyCodes::kOrindaTable},
});

inline constexpr int kModelCount = static_cast<int>(kModels.size());

// Both programs number the models in the table's order: Velmora from 0, as its chooser's options
// count, so that its number (KeyboardType) is the row; the service from 1, keeping 0 for none. The
// service's numbers become rows here and nowhere else.
constexpr int ServiceModelNumber(std::size_t row) {
  return static_cast<int>(row) + 1;
}
// The row of the service's model 1 to kModelCount; null for any other number.
constexpr const ModelFacts* ServiceModel(int model) {
  return model >= 1 && model <= kModelCount ? &kModels[static_cast<std::size_t>(model - 1)]
                                            : nullptr;
}

// The row of the model of that name, for the places that mean one model; a name that no row has
// does not compile.
consteval std::size_t ModelRow(std::string_view name) {
  for (std::size_t row = 0; row < kModels.size(); ++row) {
    if (kModels[row].name == name) {
      return row;
    }
  }
  throw "no keyboard model has that name";
}

}  // namespace keyboards
