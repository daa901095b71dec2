// The six drag-and-drop events, passed on from Qt's drag and drop. As a drop target the button
// takes a drop only when a handler of OLEDragOver sets Effect (it comes in as 0, none), so that a
// form that ignores the events never swallows what a user drags across it. As a source, OLEDrag
// runs a QDrag from the button.
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "platform/property_bag/host_events.h"
#include "service/kx_buttons/kx_buttons_h.h"

namespace dravost {

namespace {

// The platform's clipboard format of a MIME type: text 1, bitmap 2, files 15, rich text -16639;
// 0 for any other.
qint16 DataFormatOf(const QString& mime_type) {
  if (mime_type == "text/plain") {
    return 1;
  }
  if (mime_type.startsWith("image/") || mime_type == "application/x-qt-image") {
    return 2;
  }
  if (mime_type == "text/uri-list") {
    return 15;
  }
  if (mime_type == "text/rtf") {
    return -16639;
  }
  return 0;
}

// Accepts a drag or drop when the effect the handler chose is one the source allows.
template <typename Event>
void Answer(Event* event, qint32 effect) {
  const Qt::DropActions chosen = platform::DropActionsOf(effect) & event->possibleActions();
  for (const Qt::DropAction action : {Qt::MoveAction, Qt::CopyAction, Qt::LinkAction}) {
    if (chosen.testFlag(action)) {
      event->setDropAction(action);
      event->accept();
      return;
    }
  }
  event->ignore();
}

}  // namespace

// The data of a drag from the button: a format asked for whose data the source has not given yet
// raises OLESetData, so that the source can give it then.
class kxButtons_H::DragData : public QMimeData {
 public:
  explicit DragData(kxButtons_H& source) : source_(source) {}

 protected:
  QVariant retrieveData(const QString& mime_type, QMetaType type) const override {
    if (QMimeData::data(mime_type).isEmpty()) {
      qint16 data_format = DataFormatOf(mime_type);
      emit source_.OLESetData(const_cast<DragData*>(this), data_format);
    }
    return QMimeData::retrieveData(mime_type, type);
  }

 private:
  kxButtons_H& source_;
};

void kxButtons_H::dragEnterEvent(QDragEnterEvent* event) {
  RaiseDragOver(event, 0);
}

void kxButtons_H::dragMoveEvent(QDragMoveEvent* event) {
  RaiseDragOver(event, 2);
}

void kxButtons_H::RaiseDragOver(QDragMoveEvent* event, qint16 state) {
  qint32 effect = 0;
  qint16 button = platform::MouseButtons(event->buttons());
  qint16 shift = platform::ShiftState(event->modifiers());
  float x = platform::TwipsAcross(*this, event->position().x());
  float y = platform::TwipsDown(*this, event->position().y());
  emit OLEDragOver(event->mimeData(), effect, button, shift, x, y, state);
  Answer(event, effect);
}

void kxButtons_H::dragLeaveEvent(QDragLeaveEvent*) {
  qint32 effect = 0;
  qint16 button = 0;
  qint16 shift = 0;
  float x = 0;
  float y = 0;
  qint16 state = 1;
  emit OLEDragOver(nullptr, effect, button, shift, x, y, state);
}

void kxButtons_H::dropEvent(QDropEvent* event) {
  qint32 effect = platform::DropEffects(event->dropAction());
  qint16 button = platform::MouseButtons(event->buttons());
  qint16 shift = platform::ShiftState(event->modifiers());
  float x = platform::TwipsAcross(*this, event->position().x());
  float y = platform::TwipsDown(*this, event->position().y());
  emit OLEDragDrop(event->mimeData(), effect, button, shift, x, y);
  Answer(event, effect);
}

void kxButtons_H::OLEDrag() {
  auto* data = new DragData(*this);
  // Copying unless the source's handler allows more.
  qint32 allowed = 1;
  emit OLEStartDrag(data, allowed);
  if (platform::DropActionsOf(allowed) == Qt::IgnoreAction) {
    delete data;
    qint32 none = 0;
    emit OLECompleteDrag(none);
    return;
  }
  QDrag drag(this);
  drag.setMimeData(data);
  connect(&drag, &QDrag::actionChanged, this, [this](Qt::DropAction action) {
    qint32 effect = platform::DropEffects(action);
    bool default_cursors = true;
    emit OLEGiveFeedback(effect, default_cursors);
  });
  qint32 effect = platform::DropEffects(drag.exec(platform::DropActionsOf(allowed)));
  emit OLECompleteDrag(effect);
}

}  // namespace dravost
