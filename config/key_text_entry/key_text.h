// One key's ASCII-mode text as the key text entry edits it. The raw text is what the keyboard is to
// type, one byte per character, control codes included; it is the model. The readable form, which
// the entry shows, is drawn from it after every change: every character below 32 written as "H"
// and two upper-case hexadecimal digits, every other character as itself. Positions of the raw
// text and of the readable form are mapped onto each other, so that the caret stands between the
// same characters in both.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

std::string ReadableForm(std::string_view raw);

// Where the raw position (0 to the length) stands in the readable form.
std::size_t ReadablePosition(std::string_view raw, std::size_t raw_position);

// The raw position of a readable position; one inside the three characters of a control code goes
// to the code's start, or to its end when TOWARD_END. Positions past the end give the end.
std::size_t RawPosition(std::string_view raw, std::size_t readable_position, bool toward_end);

class KeyText {
 public:
  // The keyboard's slot holds 16 characters: more cannot be typed or picked.
  static constexpr std::size_t kMaxTyped = 16;

  explicit KeyText(std::string raw = {}) : raw_(std::move(raw)) {}

  const std::string& Raw() const { return raw_; }

  // The selection in raw positions, start to end; a caret is an empty selection. At first the
  // caret stands at the end of the text.
  std::size_t SelectionStart() const { return start_; }
  std::size_t SelectionEnd() const { return end_; }
  void Select(std::size_t start, std::size_t end);

  // Puts the character in place of the selection and the caret behind it. Refused, changing
  // nothing, for the code 0 (the keyboard would take it for the text's end) and when the text would
  // grow past kMaxTyped characters.
  bool Insert(char code);

  // Backspace and Delete: remove the selection, else the character before (after) the caret.
  void DeleteBackward();
  void DeleteForward();

 private:
  void RemoveSelection();

  std::string raw_;
  std::size_t start_ = raw_.size();
  std::size_t end_ = raw_.size();
};

}  // namespace velmora
