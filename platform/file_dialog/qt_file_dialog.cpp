#include <QFileDialog>
#include <cstdio>

#include "platform/dialog_session/dialog_session.h"
#include "platform/file_dialog/file_dialog.h"

namespace platform {

QStringList NameFilters(const QString& filter) {
  QStringList filters;
  const QStringList parts = filter.split('|');
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == "*.*") {
        pattern = "*";
      }
    }
    patterns.removeAll(QString());
    if (!patterns.isEmpty()) {
      filters.push_back(parts[i] + " (" + patterns.join(' ') + ")");
    }
  }
  return filters;
}

std::optional<QString> QtFileDialog::Show(FileDialogKind kind, const FileDialogSettings& settings) {
  const char* what = kind == FileDialogKind::kOpen ? "open" : "save";
  if (!CanShowDialogs()) {
    std::fprintf(stderr, "file dialog: no display to ask which file to %s (taken as cancelled)\n",
                 what);
    return std::nullopt;
  }
  QFileDialog dialog(parent_, QString(), settings.initial_folder);
  dialog.setAcceptMode(kind == FileDialogKind::kOpen ? QFileDialog::AcceptOpen
                                                     : QFileDialog::AcceptSave);
  dialog.setFileMode(kind == FileDialogKind::kOpen ? QFileDialog::ExistingFile
                                                   : QFileDialog::AnyFile);
  // The descriptions already say what they show; Qt would repeat the patterns after them.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const QStringList filters = NameFilters(settings.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    if (settings.filter_index >= 1 && settings.filter_index <= filters.size()) {
      dialog.selectNameFilter(filters[settings.filter_index - 1]);
    }
  }
  if (!settings.file_name.isEmpty()) {
    dialog.selectFile(settings.file_name);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().front();
}

}  // namespace platform
