#include "service/dravost/testing/test_hook.h"

#include <fcntl.h>
#include <unistd.h>

#include <QAbstractButton>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace dravost {

std::unique_ptr<TestHook> TestHook::FromEnvironment() {
  const char* path = std::getenv(kVariable);
  if (path == nullptr || path[0] == '\0') {
    return nullptr;
  }
  // Opened for writing too, so that the FIFO never reports its end when a test's writer closes.
  const int fifo = ::open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fifo < 0) {
    std::fprintf(stderr, "dravost: test hook %s cannot be opened: %s\n", path,
                 std::strerror(errno));
    return nullptr;
  }
  return std::unique_ptr<TestHook>(new TestHook(fifo));
}

TestHook::TestHook(int fifo) : fifo_(fifo), notifier_(fifo, QSocketNotifier::Read) {
  connect(&notifier_, &QSocketNotifier::activated, this, &TestHook::ReadCommands);
}

TestHook::~TestHook() {
  ::close(fifo_);
}

platform::MessageBoxAnswer TestHook::Present(const std::string& text,
                                             platform::MessageBoxButtons buttons,
                                             const platform::MessageBoxStyle&) {
  platform::MessageBoxAnswer answer = platform::DefaultAnswer(buttons);
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  const char* word = answer == platform::MessageBoxAnswer::kYes  ? "Yes"
                     : answer == platform::MessageBoxAnswer::kNo ? "No"
                                                                 : "OK";
  std::cerr << "message box: " << text << " (answered " << word << ")" << std::endl;
  return answer;
}

void TestHook::ReadCommands() {
  char buffer[256];
  ssize_t got;
  while ((got = ::read(fifo_, buffer, sizeof buffer)) > 0) {
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
  std::string::size_type end;
  while ((end = pending_.find('\n')) != std::string::npos) {
    const std::string command = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    Run(command);
  }
}

void TestHook::Run(const std::string& command) {
  if (command == "answer Yes") {
    answers_.push_back(platform::MessageBoxAnswer::kYes);
  } else if (command == "answer No") {
    answers_.push_back(platform::MessageBoxAnswer::kNo);
  } else if (command == "answer OK") {
    answers_.push_back(platform::MessageBoxAnswer::kOk);
  } else if (command.rfind("click ", 0) == 0 && window_) {
    const QString name = QString::fromStdString(command.substr(6));
    if (auto* button = window_->findChild<QAbstractButton*>(name)) {
      button->click();
      return;
    }
    std::fprintf(stderr, "dravost: test hook: no button %s\n", command.c_str() + 6);
  } else {
    std::fprintf(stderr, "dravost: test hook: unknown command \"%s\"\n", command.c_str());
  }
}

}  // namespace dravost
