// velmora-scripted-run: the real Velmora, its forms driven by a script instead of a user, on Qt's
// offscreen platform, for the demonstration and the tests that run the two programs together. Its
// service control, settings store and serial ports are the real ones that the environment names
// (QUORVANT_SYSTEMCTL, QUORVANT_SETTINGS, CORVANTA_PORT_DIR), as for velmora itself.
//
// Usage: velmora-scripted-run [--model N] [--display TEXT] [--await-echo] [--key K=ENTRY]...
//                             [--write-map FILE]
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "config/velmora/scripted_run/scripted_user.h"

namespace {

constexpr std::chrono::seconds kStepLimit(30);

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: velmora-scripted-run [--model 0-%d] [--display TEXT] [--await-echo]\n"
               "                            [--key K=ENTRY]... [--write-map FILE]\n",
               keyboards::kModelCount - 1);
  std::exit(2);
}

velmora::Script ParseScript(int argc, char** argv) {
  velmora::Script script;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const bool has_value = i + 1 < argc;
    if (option == "--await-echo") {
      script.await_echo = true;
    } else if (option == "--model" && has_value) {
      const std::string model = argv[++i];
      if (model.size() != 1 || model[0] < '0' || model[0] - '0' >= keyboards::kModelCount) {
        Usage();
      }
      script.model = static_cast<velmora::KeyboardModel>(model[0] - '0');
    } else if (option == "--display" && has_value) {
      script.display = argv[++i];
    } else if (option == "--key" && has_value) {
      const std::string pair = argv[++i];
      const auto equals = pair.find('=');
      const int key = equals == std::string::npos ? 0 : std::atoi(pair.substr(0, equals).c_str());
      if (key < 1 || key > static_cast<int>(velmora::FactsOf(script.model).key_count)) {
        Usage();
      }
      script.keys.emplace_back(key, pair.substr(equals + 1));
    } else if (option == "--write-map" && has_value) {
      script.map = argv[++i];
    } else {
      Usage();
    }
  }
  return script;
}

// The offscreen platform warns of every window of a fixed size; nobody sees those windows.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (!message.contains("does not support propagateSizeHints")) {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler(QuietOffscreen);
  const velmora::Script script = ParseScript(argc, argv);
  QApplication application(argc, argv);
  application.setApplicationName("velmora");
  platform::ScriptedFileDialog files;
  velmora::VelmoraSeams seams;
  seams.file_dialog = &files;
  std::unique_ptr<velmora::ScriptedUser> user;
  return velmora::RunVelmora(application, seams, [&](velmora::Velmora& program) {
    user = std::make_unique<velmora::ScriptedUser>(program, files, script);
    user->Start(kStepLimit);
  });
}
