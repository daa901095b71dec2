#include "config/memory_writer/dialog.h"

namespace velmora {

Dialog::Dialog(QWidget* parent) : Notice("Uploading Keys Please Wait...............", parent) {
  setObjectName("Dialog");
}

}  // namespace velmora
