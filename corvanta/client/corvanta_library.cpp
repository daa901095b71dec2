#include "corvanta/client/corvanta_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <utility>

namespace corvanta {

namespace {

// Calls the bound function, or gives the result of a call on a port that is not open when the
// function could not be bound.
template <typename Result, typename... Args>
Result CallBound(void* address, Args... args) {
  if (address == nullptr) {
    return Result();
  }
  return reinterpret_cast<Result (*)(Args...)>(address)(args...);
}

}  // namespace

CorvantaLibrary::CorvantaLibrary(std::string file_name) : file_name_(std::move(file_name)) {}

CorvantaLibrary::~CorvantaLibrary() {
  // The library must not call back into a sink whose owner is gone.
  if (sink_set_) {
    SetWindowTextSink(nullptr, nullptr);
  }
  if (handle_ != nullptr) {
    dlclose(handle_);
  }
}

void* CorvantaLibrary::Handle() {
  std::call_once(load_once_, [this] {
    // Kept loaded for the life of the process: the library's port table must outlive this object,
    // as ports stay open until ClosePort.
    constexpr int kMode = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
    handle_ = dlopen(file_name_.c_str(), kMode);
    if (handle_ == nullptr) {
      std::fprintf(stderr, "corvanta: cannot load %s: %s\n", file_name_.c_str(), dlerror());
    }
  });
  return handle_;
}

void* CorvantaLibrary::Bind(Binding& binding) {
  std::call_once(binding.once, [this, &binding] {
    void* handle = Handle();
    if (handle == nullptr) {
      return;
    }
    binding.address = dlsym(handle, binding.name);
    if (binding.address == nullptr) {
      std::fprintf(stderr, "corvanta: %s has no function %s\n", file_name_.c_str(), binding.name);
    }
  });
  return binding.address;
}

int16_t CorvantaLibrary::OpenPort(int16_t port, uint32_t baud, char parity, uint32_t data_bits,
                                  uint32_t stop_bits) {
  return CallBound<int16_t, int32_t, uint32_t, int32_t, uint32_t, uint32_t>(
      Bind(open_port_), port, baud, static_cast<unsigned char>(parity), data_bits, stop_bits);
}

int32_t CorvantaLibrary::ClosePort(int16_t port) {
  return CallBound<int32_t, int32_t>(Bind(close_port_), port);
}

int32_t CorvantaLibrary::SetTimeout(int16_t port, int32_t t) {
  return CallBound<int32_t, int32_t, int32_t>(Bind(set_timeout_), port, t);
}

int16_t CorvantaLibrary::Sbuff(int16_t port) {
  return CallBound<int16_t, int32_t>(Bind(sbuff_), port);
}

uint8_t CorvantaLibrary::SgetC(int16_t port) {
  return CallBound<uint8_t, int32_t>(Bind(sgetc_), port);
}

int32_t CorvantaLibrary::SputC(int16_t port, uint8_t ch) {
  return CallBound<int32_t, int32_t, int32_t>(Bind(sputc_), port, ch);
}

void CorvantaLibrary::SputS(int16_t port, const std::string& text) {
  CallBound<void, int32_t, const char*>(Bind(sputs_), port, text.c_str());
}

int16_t CorvantaLibrary::PortHungUp(int16_t port) {
  return CallBound<int16_t, int32_t>(Bind(port_hung_up_), port);
}

void CorvantaLibrary::SetWindowTextSink(CorvantaWindowTextSink sink, void* context) {
  void* address = Bind(set_window_text_sink_);
  CallBound<void, CorvantaWindowTextSink, void*>(address, sink, context);
  sink_set_ = address != nullptr && sink != nullptr;
}

}  // namespace corvanta
