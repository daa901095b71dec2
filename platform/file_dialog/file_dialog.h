// The common-dialog stand-in: an open-file or save-file dialog.
//
// It is set up before it shows as the programs set up their common dialog control (a file name, a
// filter list, which filter is chosen, a starting folder). It gives the chosen file's path or tells
// that the user cancelled.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {

enum class FileDialogKind { kOpen, kSave };

struct FileDialogSettings {
  QString file_name;  // shown as the name to choose; empty for none
  // Pairs of a description and its patterns, each closed by "|", the patterns separated by ";":
  // "All Files (*.*)|*.*|Dossaro Files(*.kcf)|*.kcf|". Empty for no filter.
  QString filter;
  int filter_index = 1;  // the filter chosen at first, counted from 1
  QString initial_folder;
};

class FileDialog {
 public:
  virtual ~FileDialog() = default;

  // Shows the dialog and waits for the user: the chosen file's full path, or nothing when the user
  // cancelled or nobody can be asked.
  virtual std::optional<QString> Show(FileDialogKind kind, const FileDialogSettings& settings) = 0;
};

// Qt's file dialog, modal over PARENT. Without a display that shows windows it shows nothing,
// writes a log line and gives nothing, as a user who cancels.
class QtFileDialog : public FileDialog {
 public:
  explicit QtFileDialog(QWidget* parent = nullptr) : parent_(parent) {}

  std::optional<QString> Show(FileDialogKind kind, const FileDialogSettings& settings) override;

 private:
  QWidget* parent_;
};

// The filter list as Qt's name filters, "description (patterns)", patterns separated by blanks.
// "*.*", which means every file where the filters come from, is "*" here, where a name need not
// have a dot. A description without its patterns is dropped.
QStringList NameFilters(const QString& filter);

}  // namespace platform
