// The service-control stand-in: what the keyboard service needs of a service manager. The members
// are those the service's window uses of the Windows service control: two names and five further
// service properties, install and uninstall, start (the service body) and stop, the settings kept
// under the service's key, and the manager's requests as signals that the window connects. The
// systemd implementation makes the service a user unit; a fake stands in for tests of the window.
#pragma once

#include <QObject>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/service_manager/service_settings.h"

namespace platform {

// The value of a service property that the layer keeps as set without giving it a meaning.
using ServicePropertyValue = std::variant<bool, int32_t, std::string>;

class ServiceControl : public QObject {
  Q_OBJECT

 public:
  // The settings operations use the sections below SERVICE_KEY in the settings store in
  // STORE_FILE (ServiceSettings).
  ServiceControl(std::filesystem::path store_file, std::string service_key,
                 QObject* parent = nullptr);

  // The name under which the service is listed.
  void SetDisplayName(const std::string& name) { display_name_ = name; }
  const std::string& DisplayName() const { return display_name_; }

  // The name by which the manager knows the service (its unit is the name in small letters); the
  // configuration program stops and starts the service by it.
  void SetServiceName(const std::string& name) { service_name_ = name; }
  const std::string& ServiceName() const { return service_name_; }

  // The further service properties, by the dispatch id through which the window sets them (a
  // Boolean, two numbers, a text and a list of zero-terminated texts). They are only kept.
  void SetProperty(int dispatch_id, ServicePropertyValue value);
  const ServicePropertyValue* Property(int dispatch_id) const;

  // Registers the service with the manager so that it starts with the user's session; true when
  // it is installed. Installing an installed service renews its registration.
  virtual bool Install() = 0;

  // Removes the registration; true when it was removed. A running service goes on running.
  virtual bool Uninstall() = 0;

  // The service body begins: raises StartRequested, tells the manager that the service is up when
  // the answer is yes, and from now on turns the manager's stop into StopRequested. Returns at
  // once; the program goes on with its own work.
  virtual void Start() = 0;

  // Asks the manager to stop the service and does not wait for it.
  virtual void Stop() = 0;

  // The settings under the service's key: VALUE_NAME in SECTION, a string value. Reading gives
  // DEFAULT_TEXT when the value is missing or cannot be read; a failed write is logged and
  // changes nothing.
  void SaveSetting(const std::string& section, const std::string& value_name,
                   const std::string& value);
  std::string GetSetting(const std::string& section, const std::string& value_name,
                         const std::string& default_text);
  // As GetSetting, but nothing when the store could not be read, with the store's reason in
  // FAILURE, so that the service writes no default over a value it could not see.
  std::optional<std::string> ReadSetting(const std::string& section, const std::string& value_name,
                                         const std::string& default_text, std::string& failure);

 signals:
  // The manager's requests to a running service. Handlers that agree set SUCCESS to true; it
  // starts false. The systemd manager sends no pause or continue and no other control code.
  void ContinueRequested(bool& success);
  void ControlReceived(int code);
  void PauseRequested(bool& success);
  void StartRequested(bool& success);

  // The manager stops the service; delivered on the thread that runs the event loop.
  void StopRequested();

 private:
  std::string display_name_;
  std::string service_name_;
  std::map<int, ServicePropertyValue> properties_;
  ServiceSettings settings_;
};

}  // namespace platform
