#pragma once

#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace platform {

// The ambient properties that the form hosting a user control gives it.
struct AmbientProperties {
  // False while the form is being designed, True when it runs.
  bool user_mode = true;
  // True when the control is shown as the form's default button.
  bool display_as_default = false;
  // The name the host gives this instance.
  QString display_name;
  // The form's back colour: 0x00BBGGRR, or 0x80000000 plus n for system colour n (here the
  // button face).
  uint32_t back_color = 0x8000000F;
};

// The screen the form is shown on, as the forms' Screen object measures it.
struct ScreenMetrics {
  int width = 0;
  int height = 0;
  int twips_per_pixel_x = 15;
  int twips_per_pixel_y = 15;
};

// The primary screen's size in pixels and its twips per pixel at its logical resolution.
ScreenMetrics PrimaryScreenMetrics();

// What a user control has from the form that hosts it.
// The host gives the ambient properties and the notice that one of them changed (AmbientChanged),
// and tells whether the form has made the control its default or cancel button. It takes the
// notice that one of the control's persisted properties changed, after which the host's form
// storage saves the control again. Copies are one site: what the form changes through one copy,
// the control sees through the others. A control made without a host runs with the defaults above
// and tells nobody of its changes.
class UserControlHost {
 public:
  using PropertyChangedHandler = std::function<void(const QString& name)>;
  using AmbientChangedHandler = std::function<void(const QString& name)>;

  UserControlHost() : UserControlHost(AmbientProperties()) {}
  explicit UserControlHost(AmbientProperties ambient, PropertyChangedHandler on_changed = {})
      : site_(std::make_shared<Site>()) {
    site_->ambient = std::move(ambient);
    site_->on_property_changed = std::move(on_changed);
  }

  const AmbientProperties& Ambient() const { return site_->ambient; }

  // The control's notice that its persisted property `name` (the bag key) changed.
  void PropertyChanged(const QString& name) const {
    if (site_->on_property_changed) {
      site_->on_property_changed(name);
    }
  }
  // The same for a bag key spelt in Latin-1, which becomes text only for a host that listens.
  void PropertyChanged(QLatin1StringView name) const {
    if (site_->on_property_changed) {
      site_->on_property_changed(QString(name));
    }
  }

  // The control's side: who hears AmbientChanged. An empty handler hears nothing.
  void SetAmbientChangedHandler(AmbientChangedHandler handler) const {
    site_->on_ambient_changed = std::move(handler);
  }

  // The form's side: each setter changes one ambient property and, when the value changed, raises
  // AmbientChanged with its name: "UserMode", "DisplayAsDefault", "DisplayName", "BackColor".
  void SetUserMode(bool value) { Change(site_->ambient.user_mode, value, "UserMode"); }
  void SetDisplayAsDefault(bool value) {
    Change(site_->ambient.display_as_default, value, "DisplayAsDefault");
  }
  void SetDisplayName(const QString& value) {
    Change(site_->ambient.display_name, value, "DisplayName");
  }
  void SetBackColor(uint32_t value) { Change(site_->ambient.back_color, value, "BackColor"); }

  // The form's default button takes Enter and is shown as the default; its cancel button takes Esc.
  void SetDefault(bool value) {
    site_->is_default = value;
    SetDisplayAsDefault(value);
  }
  bool IsDefault() const { return site_->is_default; }
  // The screen the form is on: the primary screen, unless the form names another.
  ScreenMetrics Screen() const { return site_->screen.value_or(PrimaryScreenMetrics()); }
  void SetScreen(const ScreenMetrics& screen) { site_->screen = screen; }
  void SetCancel(bool value) { site_->is_cancel = value; }
  bool IsCancel() const { return site_->is_cancel; }

 private:
  struct Site {
    AmbientProperties ambient;
    PropertyChangedHandler on_property_changed;
    AmbientChangedHandler on_ambient_changed;
    bool is_default = false;
    bool is_cancel = false;
    std::optional<ScreenMetrics> screen;
  };

  template <typename Value>
  void Change(Value& field, const Value& value, const char* name) {
    if (field == value) {
      return;
    }
    field = value;
    if (site_->on_ambient_changed) {
      site_->on_ambient_changed(QString::fromLatin1(name));
    }
  }

  std::shared_ptr<Site> site_;
};

// The control's container: the form or frame that holds it (its parent widget); nullptr for none.
QWidget* ContainerOf(const QWidget& control);

// The control's parent form: the window it is on (forms here are never MDI forms).
QWidget* ParentFormOf(const QWidget& control);

// The parent form's font.
QFont ParentFormFont(const QWidget& control);

// The parent form's back colour: the window colour of a palette of its own as 0x00BBGGRR, else the
// button face system colour 0x8000000F that a form starts with.
uint32_t ParentFormBackColor(const QWidget& control);

}  // namespace platform
