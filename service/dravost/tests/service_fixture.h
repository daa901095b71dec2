// The service's core, and the Service window over it, on a settings store of its own, with the fake
// service control, scripted message boxes, the recorder for keystrokes and a pseudo-terminal as
// COM1.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "corvanta/client/corvanta_library.h"
#include "keyboards/frames/display_line_frame.h"
#include "keyboards/key_map_file/key_map_file.h"
#include "keyboards/models/keyboard_models.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "platform/data_protection/data_protection.h"
#include "platform/keyboard/recorder.h"
#include "platform/message_box/testing/scripted_message_box.h"
#include "platform/service_manager/fake_service_control.h"
#include "platform/service_manager/service_settings.h"
#include "service/dravost/service.h"
#include "service/dravost/service_core.h"
#include "service/dravost/service_start_up.h"
#include "service/key_dispatch/key_dispatch.h"
#include "service/key_engine/key_engine.h"
#include "service/keyboard_ports/keyboard_ports.h"
#include "service/polling_loop/poll_timer.h"
#include "testing/pty_port.h"

namespace dravost::testing {

class ServiceFixture : public ::testing::Test {
 protected:
  // Short, so that the tests of what the service tries again wait little.
  static constexpr std::chrono::milliseconds kRetryInterval{50};

  ~ServiceFixture() override {
    window_.reset();
    core_.reset();
    for (int16_t port = 0; port <= 20; ++port) {
      if (ports_.PortOpen(port)) {
        corvanta_.ClosePort(port);
      }
    }
  }

  // Makes the core and runs its load step with the command-line text, and when the program runs
  // on, the activate step's timers; no window.
  std::optional<int> StartCore(const std::string& arguments = "") {
    MakeCore();
    std::optional<int> exit_code = core_->Load(arguments);
    if (!exit_code) {
      core_->Activate();
    }
    return exit_code;
  }

  // Makes the core and the window over it and runs the program's start-up with the command-line
  // text.
  std::optional<int> Start(const std::string& arguments = "") {
    MakeCore();
    window_ = std::make_unique<Service>(*core_);
    QObject::connect(window_.get(), &Service::Unloaded, [this] { unloaded_ = true; });
    return ServiceStartUp(*window_, arguments);
  }

  // The core's timer of that name, and its polling timer.
  QTimer& Timer(const char* name) { return *core_->findChild<QTimer*>(name); }
  PollTimer& Timer1() { return *core_->findChild<PollTimer*>("Timer1"); }

  // Written as the configuration program writes it, on a connection of its own that closes at
  // once, so that the store is free for another program to take before the service starts.
  void Set(std::string_view section, std::string_view name, const std::string& value) {
    platform::ServiceSettings(store_file_, keyboards::ServiceKeyPath())
        .Save(std::string(section), std::string(name), value);
  }
  // The stored text, or "(none)".
  std::string Get(std::string_view section, std::string_view name) {
    return control_.GetSetting(std::string(section), std::string(name), "(none)");
  }

  // A model's port and key-map file, with ENTRY as the map's entry of every key.
  void ConfigureModel(int model, const std::string& com, const std::string& entry = "x") {
    const std::string path =
        folder_.filePath("keys" + QString::number(model) + ".kcf").toStdString();
    std::array<std::string, keyboards::kKeyMapFileKeys> entries;
    entries.fill(entry);
    keyboards::WriteKeyMapFile(path, entries);
    Set(keyboards::ServiceModel(model)->section, keyboards::kComValue, com);
    Set(keyboards::ServiceModel(model)->section, keyboards::kFnameValue, path);
  }

  // Lets the event loop run until the condition holds or the time is up.
  static bool RunUntil(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < limit.count()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return condition();
  }

  static std::string Lines(const std::string& line0, const std::string& line1) {
    return *keyboards::DisplayLineFrame(0, line0) + *keyboards::DisplayLineFrame(1, line1);
  }

  QTemporaryDir folder_;
  std::filesystem::path store_file_ = folder_.filePath("settings.db").toStdString();
  quorvant::testing::PtyPort com1_{1};
  platform::FakeServiceControl control_{store_file_, keyboards::ServiceKeyPath()};
  platform::ScriptedMessageBox boxes_;
  corvanta::CorvantaLibrary corvanta_;
  platform::Recorder keys_{platform::KeepEvents::kYes};
  KeyEngine engine_{keys_};
  KeyboardPorts ports_{corvanta_, boxes_};
  KeyDispatch dispatch_{engine_, ports_};
  platform::DataProtection protection_{platform::DataProtection::KeyFileBeside(store_file_)};
  std::unique_ptr<ServiceCore> core_;
  std::unique_ptr<Service> window_;
  bool stopped_ = false;
  bool unloaded_ = false;

 private:
  void MakeCore() {
    window_.reset();
    core_ = std::make_unique<ServiceCore>(
        ServiceParts{control_, boxes_, ports_, dispatch_, keys_, protection_}, kRetryInterval);
    QObject::connect(core_.get(), &ServiceCore::Stopped, [this] { stopped_ = true; });
  }
};

}  // namespace dravost::testing
