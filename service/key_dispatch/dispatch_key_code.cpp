#include <limits>
#include <optional>

#include "keyboards/frames/key_code_number.h"
#include "keyboards/orinda/orinda_key_codes.h"
#include "platform/program_start/program_start.h"
#include "service/key_dispatch/key_dispatch.h"

namespace dravost {

namespace {

constexpr std::string_view kStatusPrefix = "999";
constexpr std::string_view kRunPrefix = "RUN";
constexpr std::string_view kCapPrefix = "CAP";

}  // namespace

void KeyDispatch::DispatchKeyCode(std::string_view code_text, int model) {
  handle_window_events_();
  const keyboards::ModelFacts* facts = keyboards::ServiceModel(model);
  if (facts == nullptr || code_text.starts_with(kStatusPrefix)) {
    return;
  }
  const std::string_view trimmed = keyboards::TrimBlanks(code_text);
  const std::optional<double> value = keyboards::KeyCodeNumber(trimmed);
  if (!value) {
    return;
  }
  // A copy: the window events below may reload the maps.
  std::string entry;
  switch (facts->key_codes) {
    case keyboards::KeyCodes::kAsSent:
      if (*value < 0 || *value >= keyboards::kKeyTableSize) {
        return;
      }
      entry = key_maps_[model][static_cast<std::size_t>(*value)];
      break;
    case keyboards::KeyCodes::kOrindaTable:
      if (*value < std::numeric_limits<int16_t>::min() ||
          *value > std::numeric_limits<int16_t>::max()) {
        return;
      }
      entry = key_maps_[model][keyboards::OrindaCodeToButton(static_cast<int16_t>(*value))];
      break;
  }
  if (facts->echoes_on_display) {
    const int16_t port = ports_.PortOfModel(model);
    ports_.SendDisplayLine(port, 0, entry);
    ports_.SendDisplayLine(port, 1, "KEY -" + std::string(trimmed));
  }
  handle_window_events_();
  PlayEntry(entry);
}

// A program start and a Caps Lock entry leave the pending modifiers for the next key. The entry's
// key events leave the backend together, once all are given.
void KeyDispatch::PlayEntry(const std::string& entry) {
  if (entry.starts_with(kRunPrefix)) {
    // The program start logs what it cannot start; the service goes on either way.
    platform::StartProgram(std::string_view(entry).substr(kRunPrefix.size()));
    return;
  }
  if (entry.starts_with(kCapPrefix)) {
    const std::string_view rest = std::string_view(entry).substr(kCapPrefix.size());
    if (engine_.Input().KeyState(keyboards::kVkCapital) != 0) {
      engine_.PlayKeyAction(rest);
    } else {
      engine_.TapKey(keyboards::kVkCapital);
      engine_.PlayKeyAction(rest);
      engine_.TapKey(keyboards::kVkCapital);
    }
  } else {
    engine_.TapPendingModifiers();
    engine_.PlayKeyAction(entry);
  }
  engine_.Input().Flush();
}

}  // namespace dravost
