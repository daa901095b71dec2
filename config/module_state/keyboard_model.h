// Velmora's numbers of the keyboard models, and where a model's keys stand in its per-key tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "keyboards/models/keyboard_models.h"

namespace velmora {

// Velmora's number of a model, KeyboardType: the model chooser's option, which is the model's row
// in the table. The names are for the places that mean one model; a model added to the table
// needs none.
enum KeyboardModel : uint8_t {
  kRmx128 = keyboards::ModelRow("RMX-128"),
  kRmx98 = keyboards::ModelRow("RMX-98"),
  kRmx30 = keyboards::ModelRow("RMX-30"),
  kOrinda450 = keyboards::ModelRow("Orinda 450"),
};

constexpr const keyboards::ModelFacts& FactsOf(KeyboardModel model) {
  return keyboards::kModels[model];
}

// The element of the per-key tables that holds the model's first key: key number k is element
// k - 1, and a key that the Orinda table names is at its position 1 to 49.
constexpr std::size_t FirstKeyElement(KeyboardModel model) {
  return FactsOf(model).key_codes == keyboards::KeyCodes::kOrindaTable ? 1 : 0;
}

}  // namespace velmora
