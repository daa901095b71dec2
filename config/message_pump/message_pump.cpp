#include "config/message_pump/message_pump.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace velmora {

MessagePump::MessagePump() {
  tick_.setTimerType(Qt::PreciseTimer);
  tick_.start(1);
}

void MessagePump::DoEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void MessagePump::WaitForEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace velmora
