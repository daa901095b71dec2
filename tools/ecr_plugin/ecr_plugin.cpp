// A sample protocol plug-in (corvanta_plugin.h). PROTCMD binds the library's exports through the
// handle it is given; the handler ReadBarcodes reads the bytes waiting on its port with GSgetC,
// and each line ended by CR is a barcode that it looks up with GetPLU and, when found, shows with
// SendPluSaleView: code, description, VAT, price, discount, slot and barcode. It names the slot
// by the port number, so a host that uses it gives slot n the port n. Line feeds are ignored.
//
// It counts its loads, its calls, the lines it has read, and calls that overlapped another on the
// same port, for the tests: EcrPluginLoads(), EcrPluginCalls(port), EcrPluginLines(port),
// EcrPluginOverlaps().
#include <dlfcn.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <string>

#include "corvanta/corvanta.h"
#include "corvanta/corvanta_plugin.h"

namespace {

constexpr int32_t kPorts = 21;
constexpr size_t kLongestLine = 64;

struct Library {
  decltype(&Sbuff) sbuff = nullptr;
  decltype(&GSgetC) gs_get_c = nullptr;
  decltype(&GetPLU) get_plu = nullptr;
  decltype(&SendPluSaleView) send_plu_sale_view = nullptr;
};

std::atomic<const Library*> library{nullptr};
std::atomic<int32_t> loads{0};
std::atomic<int32_t> overlaps{0};
std::array<std::atomic<int32_t>, kPorts> calls{};
std::array<std::atomic<int32_t>, kPorts> lines_read{};
std::array<std::atomic<int32_t>, kPorts> running{};
// A port's line so far; only the one thread that serves the port touches it.
std::array<std::string, kPorts> lines;

template <typename Function>
Function Bind(void* corvanta, const char* name) {
  return reinterpret_cast<Function>(dlsym(corvanta, name));
}

std::string Text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

void LookUp(const Library& bound, int32_t port, const std::string& barcode) {
  char code[16] = "";
  char description[40] = "";
  int16_t vat = 0;
  double price = 0;
  double discount = 0;
  if (bound.get_plu(barcode.c_str(), code, description, &vat, &price, &discount, port) != 1) {
    return;
  }
  std::string slot = std::to_string(port);
  bound.send_plu_sale_view(code, description, std::to_string(vat).c_str(), Text(price).c_str(),
                           Text(discount).c_str(), slot.c_str(), barcode.c_str());
}

}  // namespace

extern "C" {

void PROTCMD(void* corvanta) {
  ++loads;
  static Library bound;
  bound.sbuff = Bind<decltype(&Sbuff)>(corvanta, "Sbuff");
  bound.gs_get_c = Bind<decltype(&GSgetC)>(corvanta, "GSgetC");
  bound.get_plu = Bind<decltype(&GetPLU)>(corvanta, "GetPLU");
  bound.send_plu_sale_view = Bind<decltype(&SendPluSaleView)>(corvanta, "SendPluSaleView");
  if (bound.sbuff != nullptr && bound.gs_get_c != nullptr && bound.get_plu != nullptr &&
      bound.send_plu_sale_view != nullptr) {
    library = &bound;
  }
}

CORVANTA_PLUGIN_ENTRY void ReadBarcodes(int32_t port) {
  if (port < 0 || port >= kPorts) {
    return;
  }
  ++calls[port];
  if (running[port]++ != 0) {
    ++overlaps;
  }
  if (const Library* bound = library.load()) {
    std::string& line = lines[port];
    while (bound->sbuff(port) > 0) {
      char byte = static_cast<char>(bound->gs_get_c(port));
      if (byte == '\r') {
        LookUp(*bound, port, line);
        line.clear();
        ++lines_read[port];
      } else if (byte != '\n' && line.size() < kLongestLine) {
        line += byte;
      }
    }
  }
  --running[port];
}

CORVANTA_PLUGIN_ENTRY int32_t EcrPluginLoads() {
  return loads;
}

CORVANTA_PLUGIN_ENTRY int32_t EcrPluginCalls(int32_t port) {
  return port >= 0 && port < kPorts ? calls[port].load() : 0;
}

CORVANTA_PLUGIN_ENTRY int32_t EcrPluginLines(int32_t port) {
  return port >= 0 && port < kPorts ? lines_read[port].load() : 0;
}

CORVANTA_PLUGIN_ENTRY int32_t EcrPluginOverlaps() {
  return overlaps;
}

}  // extern "C"
