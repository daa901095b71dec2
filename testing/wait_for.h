// Waits in tests for what Qt's event loop brings about.
#pragma once

#include <QDeadlineTimer>
#include <QTest>

namespace quorvant::testing {

// Runs the event loop until `done` holds, for at most five seconds; whether it holds.
template <typename Condition>
bool WaitFor(Condition done) {
  const QDeadlineTimer deadline(5000);
  while (!done() && !deadline.hasExpired()) {
    QTest::qWait(5);
  }
  return done();
}

}  // namespace quorvant::testing
