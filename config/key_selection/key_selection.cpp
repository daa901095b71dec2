#include "config/key_selection/key_selection.h"

#include <algorithm>

#include "platform/codepage/codepage.h"

namespace velmora {
namespace {

// Every index comes from a key button of the open editor; one outside the tables changes nothing.
bool IsKeyIndex(int16_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < keyboards::kKeyTableSize;
}

}  // namespace

KeySelection::KeySelection(ModuleState& state, std::function<void()> show_chooser)
    : state_(state), show_chooser_(std::move(show_chooser)) {}

std::string KeySelection::AskKeyFunction() {
  show_chooser_();
  return state_.KeyChoice;
}

KeyButtonControl* KeySelection::Button(int16_t index) const {
  return IsKeyIndex(index) ? state_.KeyButton[static_cast<std::size_t>(index)] : nullptr;
}

void KeySelection::SelectKey(int16_t index) {
  KeyButtonControl* button = Button(index);
  // A key that is highlighted already is picked again: its highlight is no colour to give back.
  if (button && button->BackColor() != kHighlightColor) {
    state_.SavedBackColor = button->BackColor();
  }
  if (state_.SelectedCount < kMaxSelectedKeys) {
    state_.SelectedKeys[static_cast<std::size_t>(state_.SelectedCount)] = index;
    ++state_.SelectedCount;
  }
  if (button) {
    button->SetBackColor(kHighlightColor);
  }
}

void KeySelection::DeselectKey(int16_t index) {
  if (KeyButtonControl* button = Button(index)) {
    button->SetBackColor(state_.SavedBackColor);
  }
  const auto first = state_.SelectedKeys.begin();
  const auto end = std::remove(first, first + state_.SelectedCount, index);
  state_.SelectedCount = static_cast<int16_t>(end - first);
}

void KeySelection::AssignToSelectedKeys(const std::string& text) {
  for (int16_t i = 0; i < state_.SelectedCount; ++i) {
    int16_t& key = state_.SelectedKeys[static_cast<std::size_t>(i)];
    if (IsKeyIndex(key)) {
      state_.KeyFunction[static_cast<std::size_t>(key)] = text;
    }
    if (KeyButtonControl* button = Button(key)) {
      button->SetBackColor(state_.SavedBackColor);
      button->SetCaption(platform::FromAnsi(text));
    }
    key = 0;
  }
  state_.SelectedCount = 0;
}

void KeySelection::AssignToSelectedOrindaKeys(const std::string& text) {
  AssignToSelectedKeys(text);
}

}  // namespace velmora
