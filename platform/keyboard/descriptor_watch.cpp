#include "platform/keyboard/descriptor_watch.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>

namespace platform {
namespace {

class SocketNotifierWatch final : public DescriptorWatch {
 public:
  SocketNotifierWatch(int fd, std::function<void()> on_readable)
      : notifier_(fd, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, std::move(on_readable));
  }

  void Stop() override { notifier_.setEnabled(false); }

 private:
  QSocketNotifier notifier_;
};

}  // namespace

std::unique_ptr<DescriptorWatch> DescriptorWatch::Start(int fd, std::function<void()> on_readable) {
  if (QAbstractEventDispatcher::instance() == nullptr) {
    return nullptr;
  }
  return std::make_unique<SocketNotifierWatch>(fd, std::move(on_readable));
}

}  // namespace platform
