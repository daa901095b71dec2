// A hook for the end-to-end tests, in the test build of the program only.
//
// It is never linked into the dravost that users install. It is active only when
// QUORVANT_DRAVOST_TEST_FIFO names a FIFO; each line that the test writes into it is a command:
//   answer Yes|No|OK   the answer of the next message box
//   click NAME         clicks the button of that object name in the window
// While the hook is active, message boxes are log lines ("message box: TEXT (answered X)") with
// the answers queued, or else the default ones.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <deque>
#include <memory>
#include <string>

#include "platform/message_box/message_box.h"

namespace dravost {

class TestHook : public QObject, public platform::MessageBox {
  Q_OBJECT

 public:
  static constexpr char kVariable[] = "QUORVANT_DRAVOST_TEST_FIFO";

  // Nothing when the variable is not set or its FIFO cannot be opened (logged).
  static std::unique_ptr<TestHook> FromEnvironment();
  ~TestHook() override;

  // The window whose buttons "click" clicks.
  void Attach(QWidget& window) { window_ = &window; }

  // Its boxes never wait; the answers queued are dropped.
  void StopAsking() override { answers_.clear(); }

 private:
  explicit TestHook(int fifo);
  platform::MessageBoxAnswer Present(const std::string& text, platform::MessageBoxButtons buttons,
                                     const platform::MessageBoxStyle& style) override;
  void ReadCommands();
  void Run(const std::string& command);

  int fifo_;
  QSocketNotifier notifier_;
  std::string pending_;
  std::deque<platform::MessageBoxAnswer> answers_;
  QPointer<QWidget> window_;
};

}  // namespace dravost
