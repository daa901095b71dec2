// A port held for the cash-register link. Transactions and bitmap uploads on one port wait for
// each other, each holding the port from its first byte to its last; on different ports they run
// at once.
#pragma once

#include <cstdint>
#include <mutex>

namespace corvanta {

class EcrPortHold {
 public:
  // Waits until no other call holds the port. A number outside 1 to 20 names no line and is held
  // by nobody.
  explicit EcrPortHold(int16_t port);
  EcrPortHold(const EcrPortHold&) = delete;
  EcrPortHold& operator=(const EcrPortHold&) = delete;

  int16_t Port() const { return port_; }

 private:
  int16_t port_;
  std::unique_lock<std::mutex> lock_;
};

}  // namespace corvanta
