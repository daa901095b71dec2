#include "service/dravost/run_dravost.h"

#include <memory>

#include "corvanta/client/corvanta_library.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "platform/data_protection/data_protection.h"
#include "platform/keyboard/keyboard_input.h"
#include "platform/service_manager/systemd_service_control.h"
#include "platform/settings/settings_store.h"
#include "service/dravost/command_line.h"
#include "service/dravost/service.h"
#include "service/dravost/service_core.h"
#include "service/dravost/service_start_up.h"
#include "service/key_dispatch/key_dispatch.h"
#include "service/key_engine/key_engine.h"
#include "service/keyboard_ports/keyboard_ports.h"
#include "service/mail/ssl_cert_file.h"

namespace dravost {

int RunDravost(QApplication& application, int argc, char* argv[], const ProgramSeams& seams) {
  application.setApplicationName("dravost");
  application.setQuitOnLastWindowClosed(false);
  AddAuthoritiesOfSslCertFile();

  std::unique_ptr<platform::MessageBox> session_boxes;
  if (seams.message_box == nullptr) {
    session_boxes = platform::OpenMessageBox();
  }
  platform::MessageBox& message_box =
      seams.message_box != nullptr ? *seams.message_box : *session_boxes;

  const std::filesystem::path store_file = platform::SettingsStore::DefaultFile();
  platform::SystemdServiceControl service_control(platform::SystemdPaths::FromEnvironment(),
                                                  store_file, keyboards::ServiceKeyPath());
  platform::DataProtection protection(platform::DataProtection::KeyFileBeside(store_file));
  corvanta::CorvantaLibrary corvanta;
  auto handle_window_events = [] { QApplication::processEvents(); };
  std::unique_ptr<platform::KeyboardInput> keyboard_input = platform::OpenKeyboardInput();
  KeyEngine engine(*keyboard_input);
  KeyboardPorts ports(corvanta, message_box, handle_window_events);
  KeyDispatch dispatch(engine, ports, handle_window_events);

  ServiceCore core({service_control, message_box, ports, dispatch, *keyboard_input, protection});
  Service window(core);
  if (seams.window_made) {
    seams.window_made(window);
  }
  QObject::connect(&window, &Service::Unloaded, &application, &QApplication::quit,
                   Qt::QueuedConnection);
  if (std::optional<int> exit_code = ServiceStartUp(window, CommandLineText(argc, argv))) {
    return *exit_code;
  }
  return application.exec();
}

}  // namespace dravost
