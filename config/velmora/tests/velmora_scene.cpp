/*
 * Builds one test's Velmora on a scratch settings.db that an environment variable names, and
 * closes every COM port afterwards. It also gives tests helpers to write and read the model's
 * settings section in that store, act on the next modal dialog, click controls and build
 * memory-write frames.
 */
#include "config/velmora/tests/velmora_scene.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "keyboards/frames/memory_write_frame.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "platform/service_manager/service_settings.h"

namespace velmora::testing {
namespace {

// What Setting finds where no value is.
constexpr char kMissing[] = "\x01missing";

std::string StoreFile(const std::filesystem::path& folder) {
  return (folder / "settings.db").string();
}

}  // namespace

// store_ needs folder_ to exist, and the program needs the environment set. This relies on the
// header declaring folder_, then store_, keyboard_ and velmora_ in that order, with the public
// fakes ahead of all four.
VelmoraScene::VelmoraScene(std::chrono::milliseconds service_stop_wait)
    : store_("QUORVANT_SETTINGS", StoreFile(folder_.Path()).c_str()),
      velmora_(std::make_unique<Velmora>(
          VelmoraSeams{&boxes, &files, &processes, &manager, service_stop_wait})) {}

VelmoraScene::~VelmoraScene() {
  // The library's port table lives as long as the test program: no port stays open for the next.
  corvanta::CorvantaLibrary corvanta;
  for (int16_t port = 1; port <= kLastComPort; ++port) {
    corvanta.ClosePort(port);
  }
}

KeyMapEditor& VelmoraScene::Open(KeyboardModel model) {
  State().KeyboardType = model;
  return velmora_->ShowEditor();
}

// Each call opens the store anew, so the value is on disk before the program reads it.
void VelmoraScene::Set(KeyboardModel model, std::string_view name, const std::string& text) {
  platform::ServiceSettings(StoreFile(Folder()), keyboards::ServiceKeyPath())
      .Save(std::string(FactsOf(model).section), std::string(name), text);
}

std::optional<std::string> VelmoraScene::Setting(KeyboardModel model, std::string_view name) {
  std::string failure;
  const std::optional<std::string> text =
      platform::ServiceSettings(StoreFile(Folder()), keyboards::ServiceKeyPath())
          .Read(std::string(FactsOf(model).section), std::string(name), kMissing, failure);
  // Using a default that a stored value is not expected to equal keeps an empty stored string
  // apart from an absent one. A failed read also gives nothing, and its failure text is dropped.
  if (!text || *text == kMissing) {
    return std::nullopt;
  }
  return text;
}

void WhenModal(std::function<void(QWidget& dialog)> action) {
  // The timer keeps firing every 5 ms from whichever event loop is running, so it still works
  // while a dialog's exec blocks. It acts on only the first modal widget it sees.
  auto* look = new QTimer;
  look->setInterval(5);
  QObject::connect(look, &QTimer::timeout, [look, action] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      look->stop();
      // deleteLater, not delete, because the timer is inside its own timeout handler.
      look->deleteLater();
      action(*dialog);
    }
  });
  look->start();
}

void Click(QWidget& button, Qt::MouseButton mouse_button, Qt::KeyboardModifiers keys) {
  QTest::mouseClick(&button, mouse_button, keys);
}

std::string MemoryWrite(int address, int value) {
  // The address is split into a high and a low byte, so 1000 becomes 0x03 and 0xE8. The value
  // keeps only its low 8 bits.
  const auto frame = keyboards::MemoryWriteFrame(static_cast<uint8_t>(address >> 8),
                                                 static_cast<uint8_t>(address & 0xFF),
                                                 static_cast<uint8_t>(value));
  return std::string(frame.begin(), frame.end());
}

}  // namespace velmora::testing
