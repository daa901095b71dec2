// The Qt application of a whole test program, made before its first test and gone after its last,
// for objects that need an event dispatcher or widgets. A test program gets one by linking
// platform_testing_core_application or platform_testing_application.
#pragma once

#include <gtest/gtest.h>

#include <memory>

namespace quorvant::testing {

template <typename Application>
class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { application_ = std::make_unique<Application>(argc_, argv_); }
  void TearDown() override { application_.reset(); }

 private:
  // Qt keeps the arguments for the application's whole life.
  int argc_ = 1;
  char name_[16] = "quorvant_test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<Application> application_;
};

}  // namespace quorvant::testing
