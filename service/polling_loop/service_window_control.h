// What the polling loop does to the service window: the Insert key's toggle hides it and brings it
// back. The service window implements it; tests count the calls with a fake.
#pragma once

namespace dravost {

class ServiceWindowControl {
 public:
  virtual ~ServiceWindowControl() = default;

  virtual void Hide() = 0;
  // Sets the window's state to normal and shows it.
  virtual void ShowNormal() = 0;
};

}  // namespace dravost
