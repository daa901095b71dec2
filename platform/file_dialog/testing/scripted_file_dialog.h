// A file dialog for tests: keeps how each showing was set up and gives the scripted answers in
// order (a path, or nothing for a cancel), then cancels.
#pragma once

#include <deque>
#include <vector>

#include "platform/file_dialog/file_dialog.h"

namespace platform {

class ScriptedFileDialog : public FileDialog {
 public:
  struct Showing {
    FileDialogKind kind;
    FileDialogSettings settings;
  };

  void ScriptAnswer(const std::optional<QString>& answer) {
    answers_.push_back({answer.has_value(), answer.value_or(QString())});
  }
  const std::vector<Showing>& Shown() const { return shown_; }

  std::optional<QString> Show(FileDialogKind kind, const FileDialogSettings& settings) override {
    shown_.push_back({kind, settings});
    if (answers_.empty()) {
      return std::nullopt;
    }
    const Answer answer = answers_.front();
    answers_.pop_front();
    if (!answer.chosen) {
      return std::nullopt;
    }
    return answer.path;
  }

 private:
  struct Answer {
    bool chosen;
    QString path;
  };

  std::deque<Answer> answers_;
  std::vector<Showing> shown_;
};

}  // namespace platform
