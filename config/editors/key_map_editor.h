// The key-map editor of one keyboard model: Form1 (RMX-128), FrmMain (RMX-98), Form2 (RMX-30) and
// Form3 (Orinda 450) are this one form, shaped by the model's row and their EditorDesign. It shows
// a key button per key, two boxes that mirror the keyboard's display lines, the port list and, as
// the model has them, the keyboard mode, the handshake box and "Download Keys". Its load binds the
// model's settings, loads the key map of the stored mode, opens the port and sends the keyboard its
// mode; its unload gives the port back, starts the keyboard service again and ends the program's
// waits.
//
// The editor's handlers run nested inside the receive loop and the download's waits, so the
// program keeps the editor (and with it every control those loops use) until they have ended: an
// unload only hides it.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/editors/editor_design.h"
#include "config/editors/editor_services.h"
#include "config/key_map_files/key_map_files.h"
#include "config/registry_routines/registry_routines.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace velmora {

class KeyMapEditor : public QWidget {
  Q_OBJECT

 public:
  KeyMapEditor(const EditorDesign& design, const EditorServices& services);
  ~KeyMapEditor() override;

  // The load step; it runs before the editor is shown.
  void Form_Load();

  bool IsUnloaded() const { return unloaded_; }

 signals:
  // The unload step has run: the port is closed and QuitFlag is 1.
  void Unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void MakeControls();
  void Form_Unload();
  // WRITE_SETTING is false when the load could not read "COM": what it could not read is not
  // written over.
  void Combo1_Click(bool write_setting = true);
  void Option1_Click(bool write_setting = true);
  void Check1_Click(int index);
  void KeyButtonMouse(int16_t index, int16_t button, int16_t shift);
  void Command2_Click();
  void ReadWriteKeyFile(int16_t index);
  void DownloadKeys();
  void Text1_Change(int index);

  bool DirectMode() const;
  // The element of the per-key tables of a key button's index, and the other way.
  std::size_t KeyElement(int16_t index) const;
  int16_t ButtonIndex(std::size_t element) const;
  bool KeysThroughOrindaTable() const;
  // Sends the memory-write frame for ADDRESS; BEFORE_END runs before its last byte goes out.
  void SendMemoryWrite(uint16_t address, uint8_t value,
                       const std::function<void()>& before_end = {});
  // A value of the model's section read with the default " "; nothing when the store could not be
  // read, which is logged.
  std::optional<std::string> ReadSetting(std::string_view name);
  // A write that fails is logged and gives false; the editor goes on.
  bool WriteSetting(std::string_view name, const std::string& text);

  const EditorDesign& design_;
  const keyboards::ModelFacts& facts_;
  EditorServices services_;
  KeyMapFiles files_;
  bool unloaded_ = false;

  // The form's fields.
  std::unique_ptr<RegistryRoutines> Registry;
  std::string KeyFileName;

  QWidget* Picture2 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Image1 = nullptr;
  QWidget* Picture1 = nullptr;
  std::array<QLineEdit*, 2> Text1{};
  // By index: the key number less 1, or the key code where the Orinda table names the keys.
  std::array<KeyButtonControl*, keyboards::kKeyTableSize> Command1{};
  QLabel* Label1 = nullptr;
  QGroupBox* Port = nullptr;
  QComboBox* Combo1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  std::array<QRadioButton*, 2> Option1{};
  std::array<QCheckBox*, 1> Check1{};
  std::array<KeyButtonControl*, 2> Command3{};
  KeyButtonControl* Command4 = nullptr;
  KeyButtonControl* Command2 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  platform::FileDialog& CommonDialog1;
};

}  // namespace velmora
