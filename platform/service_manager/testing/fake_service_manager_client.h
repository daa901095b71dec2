// A service manager for tests of the configuration program: it records each request as "stop NAME"
// or "start NAME" and answers with the result the test sets.
#pragma once

#include <string>
#include <vector>

#include "platform/service_manager/service_manager_client.h"

namespace platform {

class FakeServiceManagerClient : public ServiceManagerClient {
 public:
  void SetResult(int32_t result) { result_ = result; }
  const std::vector<std::string>& Requests() const { return requests_; }

  int32_t StopService(const std::string& service_name) override {
    requests_.push_back("stop " + service_name);
    return result_;
  }
  int32_t StartService(const std::string& service_name) override {
    requests_.push_back("start " + service_name);
    return result_;
  }

 private:
  int32_t result_ = 0;
  std::vector<std::string> requests_;
};

}  // namespace platform
