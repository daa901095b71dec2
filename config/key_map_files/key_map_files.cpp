#include "config/key_map_files/key_map_files.h"

#include "keyboards/key_map_file/key_map_file.h"
#include "platform/codepage/codepage.h"

namespace velmora {
namespace {

// A program entry shows only that it starts a program; the comparison respects case.
QString DirectCaption(const std::string& entry) {
  return entry.starts_with("RUN") ? QString("RUN") : platform::FromAnsi(entry);
}

}  // namespace

platform::FileDialogSettings KeyFileDialogSettings(const QString& program_folder) {
  return {"Keyb1.kcf", "All Files (*.*)|*.*|Dossaro Files(*.kcf)|*.kcf|", 2, program_folder};
}

KeyMapFiles::KeyMapFiles(ModuleState& state, KeyboardModel model)
    : state_(state), first_(FirstKeyElement(model)), count_(FactsOf(model).key_count) {}

std::span<std::string> KeyMapFiles::Lines(
    std::array<std::string, keyboards::kKeyTableSize>& map) const {
  return std::span<std::string>(map).subspan(first_, count_);
}

KeyButtonControl* KeyMapFiles::Button(std::size_t element) const {
  return state_.KeyButton[element];
}

bool KeyMapFiles::SaveDirectMap(const std::filesystem::path& path) {
  return keyboards::WriteKeyMapFile(path, Lines(state_.KeyFunction));
}

bool KeyMapFiles::SaveAsciiMap(const std::filesystem::path& path) {
  return keyboards::WriteKeyMapFile(path, Lines(state_.AsciiText));
}

void KeyMapFiles::LoadDirectMap(const std::filesystem::path& path) {
  keyboards::ReadKeyMapFile(path, Lines(state_.KeyFunction));
  for (std::size_t element = first_; element < first_ + count_; ++element) {
    if (KeyButtonControl* button = Button(element)) {
      const std::string& entry = state_.KeyFunction[element];
      button->setToolTip(platform::FromAnsi(entry));
      button->SetCaption(DirectCaption(entry));
    }
  }
}

void KeyMapFiles::LoadAsciiMap(const std::filesystem::path& path) {
  keyboards::ReadKeyMapFile(path, Lines(state_.AsciiText));
  for (std::size_t element = first_; element < first_ + count_; ++element) {
    if (KeyButtonControl* button = Button(element)) {
      const QString text = platform::FromAnsi(state_.AsciiText[element]);
      button->SetCaption(text);
      button->setToolTip(text);
    }
  }
}

}  // namespace velmora
