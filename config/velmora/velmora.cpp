#include "config/velmora/velmora.h"

#include <QEventLoop>
#include <QTimer>
#include <cstdio>

#include "config/editors/model_settings.h"
#include "config/key_function_chooser/get_key.h"
#include "config/model_chooser/dialog1.h"
#include "config/notice/notice.h"
#include "platform/settings/settings_store.h"

namespace velmora {
namespace {

// How often the wait for the service looks whether it still keeps the port.
constexpr std::chrono::milliseconds kServiceLookInterval(100);

// The object a seam gives, or one of the program's own that OWN keeps.
template <typename Interface>
Interface& GivenOrOwn(Interface* given, std::unique_ptr<Interface>& own, auto make) {
  if (given != nullptr) {
    return *given;
  }
  own = make();
  return *own;
}

}  // namespace

Velmora::Velmora(const VelmoraSeams& seams)
    : seams_(seams),
      message_box_(GivenOrOwn(seams.message_box, session_boxes_, platform::OpenMessageBox)),
      common_dialog_(GivenOrOwn(seams.file_dialog, session_dialog_,
                                [] { return std::make_unique<platform::QtFileDialog>(); })),
      service_(
          GivenOrOwn(seams.processes, proc_processes_,
                     [] { return std::make_unique<platform::ProcProcessList>(); }),
          GivenOrOwn(seams.service_manager, systemctl_,
                     [] { return std::make_unique<platform::SystemctlServiceManagerClient>(); })),
      link_(state_, corvanta_, message_box_, service_),
      selection_(state_,
                 [this] {
                   GetKey chooser(state_, common_dialog_, editor_.get());
                   chooser.exec();
                 }),
      writer_(state_, corvanta_, message_box_) {}

Velmora::~Velmora() = default;

void Velmora::Main() {
  state_.PortBusy = 0;
  state_.KeyboardType = 0;
  for (std::size_t key = 1; key <= 127; ++key) {
    state_.AsciiText[key].clear();
  }
  state_.SelectedCount = 0;
  state_.QuitFlag = 0;
  state_.ComPort = 1;
  for (int16_t port = 1; port <= kLastComPort; ++port) {
    state_.PortOpen[static_cast<std::size_t>(port)] = 0;
  }
  std::optional<std::chrono::steady_clock::time_point> stop_deadline;
  if (service_.IsProcessRunning(kServiceProcessName)) {
    service_.StopKeyboardService();
    stop_deadline = std::chrono::steady_clock::now() + seams_.service_stop_wait;
  }
  {
    Dialog1 chooser(state_);
    chooser.exec();
  }
  if (stop_deadline) {
    WaitForServiceToLetGo(*stop_deadline,
                          LoadPort(platform::SettingsStore::DefaultFile(),
                                   static_cast<KeyboardModel>(state_.KeyboardType)));
  }
  ShowEditor();
  link_.RunReceiveLoop();
}

void Velmora::WaitForServiceToLetGo(std::chrono::steady_clock::time_point deadline, int16_t port) {
  bool kept = link_.ServiceKeepsPort(port);
  if (kept && std::chrono::steady_clock::now() < deadline) {
    Notice notice(QString::fromUtf8("Waiting for the keyboard service to stop…"));
    notice.setObjectName("ServiceStopNotice");
    notice.show();
    QEventLoop wait;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &wait, [&] {
      kept = link_.ServiceKeepsPort(port);
      if (!kept || std::chrono::steady_clock::now() >= deadline) {
        wait.quit();
      }
    });
    look.start(kServiceLookInterval);
    wait.exec();
  }
  if (kept) {
    std::fprintf(stderr,
                 "velmora: the keyboard service is still running and keeps its port; the editor "
                 "works without the keyboard\n");
  }
}

KeyMapEditor& Velmora::ShowEditor() {
  const auto model = static_cast<KeyboardModel>(state_.KeyboardType);
  editor_ = std::make_unique<KeyMapEditor>(
      EditorDesignOf(model),
      EditorServices{state_, corvanta_, service_, link_, selection_, writer_, message_box_,
                     common_dialog_, platform::SettingsStore::DefaultFile(),
                     QCoreApplication::applicationDirPath()});
  editor_->Form_Load();
  editor_->show();
  return *editor_;
}

int RunVelmora(QApplication& application, const VelmoraSeams& seams,
               const std::function<void(Velmora&)>& starting) {
  // The program ends when its editor has closed, not when a dialog before it has.
  application.setQuitOnLastWindowClosed(false);
  Velmora velmora(seams);
  if (starting) {
    starting(velmora);
  }
  velmora.Main();
  KeyMapEditor* editor = velmora.Editor();
  if (editor != nullptr && !editor->IsUnloaded()) {
    QObject::connect(editor, &KeyMapEditor::Unloaded, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    application.exec();
  }
  return 0;
}

}  // namespace velmora
