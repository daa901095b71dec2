// Dialog, the notice shown while the key texts are written into the keyboard: "Uploading Keys
// Please Wait..............." in a rectangle.
#pragma once

#include "config/notice/notice.h"

namespace velmora {

class Dialog : public Notice {
  Q_OBJECT

 public:
  explicit Dialog(QWidget* parent = nullptr);
};

}  // namespace velmora
