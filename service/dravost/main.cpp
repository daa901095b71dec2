// dravost: the keyboard service.
#include <QApplication>
#include <memory>

#include "corvanta/client/corvanta_library.h"
#include "platform/data_protection/data_protection.h"
#include "platform/keyboard/keyboard_input.h"
#include "platform/message_box/message_box.h"
#include "platform/service_manager/systemd_service_control.h"
#include "platform/settings/settings_store.h"
#include "service/dravost/command_line.h"
#include "service/dravost/no_display.h"
#include "service/dravost/service.h"
#include "service/dravost/service_start_up.h"
#include "service/dravost/test_hook.h"
#include "service/key_dispatch/key_dispatch.h"
#include "service/key_engine/key_engine.h"
#include "service/keyboard_ports/keyboard_ports.h"

int main(int argc, char* argv[]) {
  dravost::ChooseQtPlatform();
  QApplication application(argc, argv);
  application.setApplicationName("dravost");
  application.setQuitOnLastWindowClosed(false);

  std::unique_ptr<dravost::TestHook> test_hook = dravost::TestHook::FromEnvironment();
  std::unique_ptr<platform::MessageBox> session_boxes = platform::OpenMessageBox();
  platform::MessageBox& message_box =
      test_hook ? static_cast<platform::MessageBox&>(*test_hook) : *session_boxes;

  const std::filesystem::path store_file = platform::SettingsStore::DefaultFile();
  platform::SystemdServiceControl service_control(platform::SystemdPaths::FromEnvironment(),
                                                  store_file);
  platform::DataProtection protection(platform::DataProtection::KeyFileBeside(store_file));
  corvanta::CorvantaLibrary corvanta;
  auto handle_window_events = [] { QApplication::processEvents(); };
  std::unique_ptr<platform::KeyboardInput> keyboard_input = platform::OpenKeyboardInput();
  dravost::KeyEngine engine(*keyboard_input);
  dravost::KeyboardPorts ports(corvanta, message_box, handle_window_events);
  dravost::KeyDispatch dispatch(engine, ports, handle_window_events);

  dravost::Service window(
      {service_control, message_box, ports, dispatch, *keyboard_input, protection});
  if (test_hook) {
    test_hook->Attach(window);
  }
  QObject::connect(&window, &dravost::Service::Unloaded, &application, &QApplication::quit,
                   Qt::QueuedConnection);
  if (std::optional<int> exit_code =
          dravost::ServiceStartUp(window, dravost::CommandLineText(argc, argv))) {
    return *exit_code;
  }
  return application.exec();
}
