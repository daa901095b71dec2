// Loading Corvanta at run time: the programs reach libcorvanta.so only through this class.
//
// It loads the library through the ordinary library search and binds each function by its
// exported name on its first call.
//
//   corvanta::CorvantaLibrary corvanta;           // loads nothing yet
//   if (corvanta.OpenPort(1, 9600, 'n', 8, 1)) {  // loads the library and binds OpenPort
//     corvanta.SetTimeout(1, 0);
//     corvanta.SputS(1, "\x02\x00...");           // texts are zero-terminated 8-bit strings
//     while (corvanta.Sbuff(1) > 0) Use(corvanta.SgetC(1));
//     corvanta.ClosePort(1);
//   }
//
// When the library or one of its names cannot be found, one line goes to standard error and the
// calls give 0 or do nothing, as the exports do for a port that is not open. One object may be
// used from several threads; the library stays loaded while the object lives.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "corvanta/corvanta_host.h"

namespace corvanta {

class CorvantaLibrary {
 public:
  // file_name is looked up as dlopen looks up a bare file name (the program's RPATH, then the
  // system's library folders).
  explicit CorvantaLibrary(std::string file_name = "libcorvanta.so");
  ~CorvantaLibrary();
  CorvantaLibrary(const CorvantaLibrary&) = delete;
  CorvantaLibrary& operator=(const CorvantaLibrary&) = delete;

  // The exports the programs use; see corvanta/corvanta.h for what each does.
  int16_t OpenPort(int16_t port, uint32_t baud, char parity, uint32_t data_bits,
                   uint32_t stop_bits);
  int32_t ClosePort(int16_t port);
  int32_t SetTimeout(int16_t port, int32_t t);
  int16_t Sbuff(int16_t port);
  uint8_t SgetC(int16_t port);
  int32_t SputC(int16_t port, uint8_t ch);
  void SputS(int16_t port, const std::string& text);
  // CorvantaPortHungUp of corvanta/corvanta_host.h.
  int16_t PortHungUp(int16_t port);

  // Where the library's window texts (activity marks) go; a null sink removes it.
  void SetWindowTextSink(CorvantaWindowTextSink sink, void* context);

 private:
  // One exported function, bound on its first call.
  struct Binding {
    const char* name;
    std::once_flag once{};
    void* address = nullptr;
  };

  void* Bind(Binding& binding);
  void* Handle();

  std::string file_name_;
  std::once_flag load_once_;
  void* handle_ = nullptr;
  std::atomic<bool> sink_set_{false};

  Binding open_port_{"OpenPort"};
  Binding close_port_{"ClosePort"};
  Binding set_timeout_{"SetTimeout"};
  Binding sbuff_{"Sbuff"};
  Binding sgetc_{"SgetC"};
  Binding sputc_{"SputC"};
  Binding sputs_{"SputS"};
  Binding port_hung_up_{"CorvantaPortHungUp"};
  Binding set_window_text_sink_{"CorvantaSetWindowTextSink"};
};

}  // namespace corvanta
