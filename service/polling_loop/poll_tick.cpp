#include <optional>

#include "service/polling_loop/polling_loop.h"

namespace dravost {

namespace {

bool IsModel(int model) {
  return keyboards::ServiceModel(model) != nullptr;
}

const std::string kNoText;

}  // namespace

PollingLoop::PollingLoop(KeyboardPorts& ports, KeyDispatch& dispatch,
                         platform::KeyboardInput& input, ServiceWindowControl& window)
    : ports_(ports), dispatch_(dispatch), input_(input), window_(window) {}

const std::string& PollingLoop::TypingText(int index) const {
  return index == 1 || index == 2 ? typing_text_[index - 1] : kNoText;
}

bool PollingLoop::InFrame(int model) const {
  return IsModel(model) && frames_[model].InFrame();
}

const std::string& PollingLoop::FrameBuffer(int model) const {
  return IsModel(model) ? frames_[model].FrameBuffer() : kNoText;
}

void PollingLoop::ForgetFramesOn(int16_t port) {
  for (int model = 1; model <= keyboards::kModelCount; ++model) {
    if (ports_.PortOfModel(model) == port) {
      frames_[model] = {};
    }
  }
}

void PollingLoop::PollTick() {
  // The display writes and the dispatch let window events run, and the timer may be among them;
  // a tick inside a tick would take bytes from a port whose frame is being handled.
  if (in_tick_) {
    return;
  }
  in_tick_ = true;
  WatchTypingSequence();
  ToggleWindowOnInsert();
  ReadKeyFrames();
  in_tick_ = false;
}

// One byte per enabled model and tick: two models on one port take its bytes in turn.
void PollingLoop::ReadKeyFrames() {
  for (int model = 1; model <= keyboards::kModelCount; ++model) {
    if (!ports_.ModelEnabled(model)) {
      continue;
    }
    const std::optional<uint8_t> byte = ports_.TakeByte(ports_.PortOfModel(model));
    if (!byte) {
      continue;
    }
    if (std::optional<std::string> frame = frames_[model].Add(*byte)) {
      dispatch_.DispatchKeyCode(*frame, model);
    }
  }
}

}  // namespace dravost
