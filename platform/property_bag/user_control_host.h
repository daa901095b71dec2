#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

// The ambient properties that the form hosting a user control gives it.
struct AmbientProperties {
  // False while the form is being designed, True when it runs.
  bool user_mode = true;
  // True when the control is the form's default button.
  bool display_as_default = false;
  // The name the host gives this instance.
  QString display_name;
  // The form's back colour: 0x00BBGGRR, or 0x80000000 plus n for system colour n (here the
  // button face).
  uint32_t back_color = 0x8000000F;
};

// What a user control has from the form that hosts it: the ambient properties and the notice
// that one of its persisted properties changed (after which the host's form storage saves the
// control again). Each control instance has its own; a control made without one runs with the
// defaults above and tells nobody of its changes.
class UserControlHost {
 public:
  using PropertyChangedHandler = std::function<void(const QString& name)>;

  UserControlHost() = default;
  explicit UserControlHost(AmbientProperties ambient, PropertyChangedHandler on_changed = {})
      : ambient_(std::move(ambient)), on_changed_(std::move(on_changed)) {}

  const AmbientProperties& Ambient() const { return ambient_; }

  // The control's notice that its persisted property `name` (the bag key) changed.
  void PropertyChanged(const QString& name) const {
    if (on_changed_) {
      on_changed_(name);
    }
  }

 private:
  AmbientProperties ambient_;
  PropertyChangedHandler on_changed_;
};

}  // namespace platform
