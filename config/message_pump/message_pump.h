// How Velmora's long waits (the receive loop, the wait for a keyboard-memory answer) let the
// window events run: the program's handlers run nested inside them. A pass that has nothing to do
// sleeps until an event comes, and a 1 ms tick makes sure it looks at the port again soon, so that
// the waits never spin a processor.
#pragma once

#include <QTimer>

namespace velmora {

class MessagePump {
 public:
  // Starts the tick, which runs while the pump lives.
  MessagePump();

  // Handles the events that are waiting, and returns at once.
  static void DoEvents();

  // Handles the events that are waiting, or, when there are none, sleeps until the next one (at
  // most until the next tick) and handles it.
  void WaitForEvents();

 private:
  QTimer tick_;
};

}  // namespace velmora
