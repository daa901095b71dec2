// What the key echo makes of a key-code frame's text: nothing, a status text for the status label,
// or the echo of a key, with the key to light when the text names one.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmora {

struct EchoDecision {
  enum class Kind { kIgnore, kStatus, kEcho };

  Kind kind = Kind::kIgnore;
  // For an echo: the index of the key's button, when the number names an index of the key tables;
  // whether the open editor has a button there is the editor's matter.
  std::optional<std::size_t> key;

  friend bool operator==(const EchoDecision&, const EchoDecision&) = default;
};

// The RMX models: a text holding a character above "9" is ignored; one beginning "999" is a
// status text; any other is the key whose number it holds, the button index being that number less
// one.
EchoDecision RmxEchoDecision(std::string_view frame);

// The Orinda 450: a text beginning "999" is a status text; one holding a character above "9" is
// ignored; any other is the key whose raw code it holds, the index being the key's position, and no
// key for a code that no position has or that is no 16-bit number.
EchoDecision OrindaEchoDecision(std::string_view frame);

}  // namespace velmora
