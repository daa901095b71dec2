#include "keyboards/key_names/key_name_table.h"

#include <string>
#include <vector>

#include "keyboards/key_names/virtual_keys.h"

namespace keyboards {

namespace {

KeyAction Tap(uint8_t vk) {
  return {KeyAction::Kind::kTap, {vk, 0, 0}};
}

KeyAction Chord(uint8_t a, uint8_t b) {
  return {KeyAction::Kind::kChord, {a, b, 0}};
}

KeyAction Pending(KeyAction::Kind kind) {
  return {kind, {}};
}

// A run of names: the fixed part followed by each label, the keys rising by one from first_key.
// With a modifier every name is a chord of it with the key, else a tap of the key.
void AddRun(std::vector<KeyName>& table, std::string_view prefix, std::string_view labels,
            uint8_t first_key, uint8_t modifier = 0) {
  uint8_t key = first_key;
  for (char label : labels) {
    const std::string name = std::string(prefix) + label;
    table.push_back({name, modifier != 0 ? Chord(modifier, key) : Tap(key)});
    ++key;
  }
}

void AddFunctionKeys(std::vector<KeyName>& table, std::string_view prefix, uint8_t modifier) {
  for (uint8_t n = 1; n <= 16; ++n) {
    const uint8_t key = kVkF1 + n - 1;
    const std::string name = std::string(prefix) + "F" + std::to_string(n);
    table.push_back({name, modifier != 0 ? Chord(modifier, key) : Tap(key)});
  }
}

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";

std::vector<KeyName> BuildKeyNameTable() {
  std::vector<KeyName> table;
  table.reserve(kKeyNameCount);
  AddFunctionKeys(table, "Key ", 0);
  AddFunctionKeys(table, "Alt+ ", kVkAlt);
  AddFunctionKeys(table, "Ctrl+ ", kVkControl);
  const std::vector<KeyName> named_keys = {
      {"Key LButton", Tap(1)},
      {"Key RButton", Tap(2)},
      {"Key Cancel", Tap(3)},
      {"Key MButton", Tap(4)},
      {"Key Back", Tap(8)},
      {"Key Tab", Tap(9)},
      {"Key Clear", Tap(12)},
      {"Key Return", Tap(kVkReturn)},
      {"Key Shift", Pending(KeyAction::Kind::kPendingShift)},
      {"Key Control", Pending(KeyAction::Kind::kPendingControl)},
      {"Key Menu", Pending(KeyAction::Kind::kPendingAlt)},
      {"Key Pause", Tap(19)},
      {"Key Capital", Tap(20)},
      {"Key Escape", Tap(27)},
      {"Key Space", Tap(32)},
      {"Key PageUp", Tap(33)},
      {"Key PageDown", Tap(34)},
      {"Key End", Tap(35)},
      {"Key Home", Tap(36)},
      {"Key Left", Tap(37)},
      {"Key Up", Tap(38)},
      {"Key Right", Tap(39)},
      {"Key Down", Tap(40)},
      {"Key Select", Tap(41)},
      {"Key Print", Tap(42)},
      {"Key Execute", Tap(43)},
      {"Key Snapshot", Tap(44)},
      {"Key Insert", Tap(45)},
      {"Key Delete", Tap(kVkDelete)},
      {"Key Help", Tap(47)},
      {"Key Numlock", Tap(144)},
  };
  table.insert(table.end(), named_keys.begin(), named_keys.end());
  AddRun(table, "Key ", kLetters, kVkLetterA);
  // The digit 9 belongs with its neighbours in each of the three digit runs: a tap, or a chord
  // with Alt or Control.
  AddRun(table, "Key ", kDigits, kVkDigit0);
  AddRun(table, "Alt+ ", kLetters, kVkLetterA, kVkAlt);
  AddRun(table, "Alt+ ", kDigits, kVkDigit0, kVkAlt);
  AddRun(table, "Ctrl+ ", kLetters, kVkLetterA, kVkControl);
  AddRun(table, "Ctrl+ ", kDigits, kVkDigit0, kVkControl);
  AddRun(table, "KeyNumpad ", kDigits, kVkNumpad0);
  const std::vector<KeyName> numeric_block = {
      {"KeyNumpad ENTER", Tap(kVkReturn)},
      {"MULTIPLICATION(*)", Tap(106)},
      {"PLUS(+)", Tap(107)},
      {"MINUS(-)", Tap(109)},
      {"DECIMAL(.)", Tap(110)},
      {"DIVISION(/)", Tap(111)},
      {"Ctrl+Alt+Del", {KeyAction::Kind::kChord3, {kVkControl, kVkAlt, kVkDelete}}},
  };
  table.insert(table.end(), numeric_block.begin(), numeric_block.end());
  return table;
}

}  // namespace

std::span<const KeyName, kKeyNameCount> KeyNameTable() {
  static const std::vector<KeyName> table = BuildKeyNameTable();
  return std::span<const KeyName, kKeyNameCount>(table.data(), kKeyNameCount);
}

const KeyAction* FindKeyName(std::string_view entry) {
  for (const KeyName& key_name : KeyNameTable()) {
    if (key_name.name == entry) {
      return &key_name.action;
    }
  }
  return nullptr;
}

}  // namespace keyboards
