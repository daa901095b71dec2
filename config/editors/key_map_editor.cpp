/*
 * Builds one key-map editor window from its EditorDesign and the model's facts, then runs the
 * form's event handlers against the shared ModuleState, the serial library and the model's
 * settings section. The constructor lays out the controls. Form_Load must run before any handler
 * that reads or writes a setting, because it creates Registry. Form_Load also hands the key
 * buttons, status label and display boxes to ModuleState, so the shared routines draw on this
 * form. Each change of port, mode or handshake sends the keyboard a memory-write frame. Closing
 * runs Form_Unload once; it gives the port back and sets QuitFlag.
 */
#include "config/editors/key_map_editor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cstdio>
#include <limits>

#include "config/editors/model_settings.h"
#include "config/key_text_entry/entry.h"
#include "config/keyboard_link/orinda_button_to_code.h"
#include "config/memory_writer/keyboard_memory_map.h"
#include "keyboards/frames/key_code_number.h"
#include "keyboards/frames/memory_write_frame.h"
#include "keyboards/orinda/orinda_key_codes.h"
#include "keyboards/settings_layout/com_port.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "platform/codepage/codepage.h"

namespace velmora {
namespace {

// At 15 twips a pixel, 2800 twips is 186 pixels after integer division.
constexpr int kDisplayWidth = Pixels(2800);
constexpr int kBannerWidth = 160;
constexpr int kBannerHeight = 28;

// Our banner in the top strip.
QPixmap Banner() {
  QPixmap banner(kBannerWidth, kBannerHeight);
  QPainter painter(&banner);
  QLinearGradient gradient(0, 0, kBannerWidth, 0);
  gradient.setColorAt(0, QColor(0x10, 0x30, 0x60));
  gradient.setColorAt(1, QColor(0x50, 0x90, 0xD0));
  painter.fillRect(banner.rect(), gradient);
  QFont font = painter.font();
  font.setBold(true);
  font.setItalic(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(banner.rect(), Qt::AlignCenter, "Quorvant");
  return banner;
}

// Every command button gets index 0; only its Click signal is connected, never MouseButton. Its
// minimum size of 1400 by 400 twips comes to 93 by 26 pixels.
KeyButtonControl* CommandButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new KeyButtonControl(0, parent);
  button->setObjectName(name);
  button->SetCaption(caption);
  button->setMinimumSize(Pixels(1400), Pixels(400));
  return button;
}

// A value read with the default " " is blank here, so a missing file name or mode counts as
// absent.
bool IsBlank(std::string_view text) {
  return keyboards::TrimBlanks(text).empty();
}

}  // namespace

// design_ and facts_ are references, so the design and the model's facts must outlive the editor.
KeyMapEditor::KeyMapEditor(const EditorDesign& design, const EditorServices& services)
    : design_(design),
      facts_(FactsOf(design.model)),
      services_(services),
      files_(services.state, design.model),
      CommonDialog1(services.common_dialog) {
  // string_view is not null-terminated, so the length is passed explicitly.
  setObjectName(QString::fromUtf8(design.form_name.data(), design.form_name.size()));
  setWindowTitle(QString::fromUtf8(design.title.data(), design.title.size()));
  MakeControls();
}

KeyMapEditor::~KeyMapEditor() = default;

// The fixed-size constraint makes the window take exactly the size of its content, so the key
// grid's extent sets the form's width.
void KeyMapEditor::MakeControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  Picture2 = new QFrame(this);
  Picture2->setObjectName("Picture2");
  auto* strip = new QHBoxLayout(Picture2);
  Label2 = new QLabel(QString::fromUtf8(design_.model_label.data(), design_.model_label.size()),
                      Picture2);
  Label2->setObjectName("Label2");
  QFont bold = Label2->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 4);
  Label2->setFont(bold);
  Image1 = new QLabel(Picture2);
  Image1->setObjectName("Image1");
  Image1->setPixmap(Banner());
  strip->addWidget(Label2);
  strip->addStretch();
  strip->addWidget(Image1);
  layout->addWidget(Picture2);

  Picture1 = new QWidget(this);
  Picture1->setObjectName("Picture1");
  auto* display = new QVBoxLayout(Picture1);
  display->setContentsMargins(0, 0, 0, 0);
  // Each box holds one 16-character display line. textChanged also fires when other code sets the
  // text through ModuleState's DisplayBox, so every change reaches the keyboard.
  for (int line = 0; line < 2; ++line) {
    QLineEdit* box = new QLineEdit(Picture1);
    box->setObjectName(QString("Text1_%1").arg(line));
    box->setMaxLength(16);
    box->setFixedWidth(kDisplayWidth);
    box->setStyleSheet("background-color: yellow; font-weight: bold;");
    connect(box, &QLineEdit::textChanged, this, [this, line] { Text1_Change(line); });
    display->addWidget(box);
    Text1[static_cast<std::size_t>(line)] = box;
  }

  auto* keys = new QWidget(this);
  keys->setObjectName("Keys");
  QRect grid;
  // Each button's rectangle comes from the design, and the union of all of them gives the grid's
  // extent.
  for (const KeyPlace& key : design_.keys) {
    auto* button = new KeyButtonControl(key.index, keys);
    button->setObjectName(QString("Command1_%1").arg(key.index));
    button->setGeometry(key.place);
    connect(button, &KeyButtonControl::MouseButton, this,
            [this](int16_t index, int16_t mouse_button, int16_t shift, float, float) {
              KeyButtonMouse(index, mouse_button, shift);
            });
    // The array is indexed by the design's index, which is a key code for Orinda buttons, not a
    // position.
    Command1[static_cast<std::size_t>(key.index)] = button;
    grid |= key.place;
  }
  // QRect::right() is left + width - 1, hence the +1. For the RMX-128's 18 columns, the last key
  // sits at 17 × 39 = 663 with width 38, so right is 700 and the grid is 701 pixels wide.
  keys->setFixedSize(grid.right() + 1, grid.bottom() + 1);
  // On the RMX-128 the first two rows start at column 18 - 10 = 8, that is x = 312, which leaves
  // room for the 186-pixel boxes at the top left.
  if (design_.display_beside_keys) {
    Picture1->setParent(keys);
    Picture1->move(0, 0);
  } else {
    layout->addWidget(Picture1);
  }
  layout->addWidget(keys);

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  // A long path must not widen the window.
  Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  layout->addWidget(Label1);

  auto* bottom = new QHBoxLayout;
  Port = new QGroupBox("Port", this);
  Port->setObjectName("Port");
  Combo1 = new QComboBox(Port);
  Combo1->setObjectName("Combo1");
  // NoInsert keeps typed text out of the list; only a choice from the list emits activated and
  // selects a port.
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  // The "COM" text read is shown whole, however long, so that the port and the text written back
  // are the ones the setting holds.
  Combo1->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
  for (int port = 1; port <= kLastComPort; ++port) {
    Combo1->addItem(QString("COM%1").arg(port));
  }
  // This is shown until Form_Load puts in the stored port.
  Combo1->setEditText("COM1");
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  auto* port_layout = new QVBoxLayout(Port);
  port_layout->addWidget(Combo1);
  bottom->addWidget(Port);

  // Without mode or handshake there is no frame, and Option1 and Check1 stay null; DirectMode and
  // Check1_Click test for that before using them.
  if (facts_.has_mode || facts_.has_handshake) {
    Frame1 = new QGroupBox("Keyboard Mode", this);
    Frame1->setObjectName("Frame1");
    auto* mode = new QVBoxLayout(Frame1);
    if (facts_.has_mode) {
      const char* const kModes[] = {"Direct", "Ascii"};
      for (std::size_t i = 0; i < Option1.size(); ++i) {
        Option1[i] = new QRadioButton(kModes[i], Frame1);
        Option1[i]->setObjectName(QString("Option1_%1").arg(i));
        // A switch toggles both buttons, one off and one on; only the one turning on runs the
        // handler, so each switch sends one frame.
        connect(Option1[i], &QRadioButton::toggled, this, [this](bool on) {
          if (on) {
            Option1_Click();
          }
        });
        mode->addWidget(Option1[i]);
      }
    }
    if (facts_.has_handshake) {
      Check1[0] = new QCheckBox("HandShake Off/On", Frame1);
      Check1[0]->setObjectName("Check1_0");
      connect(Check1[0], &QCheckBox::clicked, this, [this] { Check1_Click(0); });
      mode->addWidget(Check1[0]);
    }
    bottom->addWidget(Frame1);
  }

  // Read and Write take row 0, Download and Exit row 1, and the progress bar spans row 2.
  auto* commands = new QGridLayout;
  Command3[0] = CommandButton("Command3_0", "Read File", this);
  Command3[1] = CommandButton("Command3_1", "Write File", this);
  Command2 = CommandButton("Command2", "Exit", this);
  commands->addWidget(Command3[0], 0, 0);
  commands->addWidget(Command3[1], 0, 1);
  commands->addWidget(Command2, 1, 1);
  for (int16_t index = 0; index < 2; ++index) {
    connect(Command3[static_cast<std::size_t>(index)], &KeyButtonControl::Click, this,
            [this, index] { ReadWriteKeyFile(index); });
  }
  connect(Command2, &KeyButtonControl::Click, this, &KeyMapEditor::Command2_Click);
  // ProgressBar1 exists only here, and DownloadKeys, reachable only through Command4, is its only
  // user.
  if (facts_.has_memory) {
    Command4 = CommandButton("Command4", "Download Keys", this);
    commands->addWidget(Command4, 1, 0);
    connect(Command4, &KeyButtonControl::Click, this, &KeyMapEditor::DownloadKeys);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setValue(0);
    commands->addWidget(ProgressBar1, 2, 0, 1, 2);
  }
  bottom->addLayout(commands);
  bottom->addStretch();
  layout->addLayout(bottom);
}

void KeyMapEditor::Form_Load() {
  ModuleState& state = services_.state;
  Registry = ModelRegistry(services_.store_file, design_.model);
  if (!Registry->KeyExists()) {
    Registry->CreateKey();
  }

  // Element e of the per-key tables gets the button whose index ButtonIndex gives (for the Orinda,
  // its key code). Every caption is cleared before any map is loaded.
  const std::size_t first = FirstKeyElement(design_.model);
  for (std::size_t element = first; element < first + facts_.key_count; ++element) {
    KeyButtonControl* button = Command1[static_cast<std::size_t>(ButtonIndex(element))];
    state.KeyButton[element] = button;
    button->SetCaption("");
  }
  state.StatusLabel = Label1;
  state.DisplayBox[0] = Text1[0];
  state.DisplayBox[1] = Text1[1];

  // The map of the stored mode: ASCII only when "PROG" is exactly "1".
  const std::optional<std::string> prog =
      facts_.has_mode ? ReadSetting(keyboards::kProgValue) : std::nullopt;
  const bool ascii = prog && *prog == keyboards::kProgAscii;
  const std::optional<std::string> file_name =
      ReadSetting(ascii ? keyboards::kFnameaValue : keyboards::kFnameValue);
  // When the name cannot be read, the default is blank and no map is loaded.
  KeyFileName = file_name.value_or(std::string(keyboards::kVelmoraReadDefault));
  if (!IsBlank(KeyFileName)) {
    if (ascii) {
      files_.LoadAsciiMap(KeyFileName);
    } else {
      files_.LoadDirectMap(KeyFileName);
    }
    if (design_.shows_map_path) {
      Label1->setText(QFile::decodeName(QByteArray::fromStdString(KeyFileName)));
    }
  }

  const std::optional<std::string> com = ReadSetting(keyboards::kComValue);
  const std::string com_text = com.value_or(std::string(keyboards::kVelmoraReadDefault));
  // A stored "COM" of three characters becomes "COM1" and is written back. A store that cannot be
  // read also shows COM1, but the load writes nothing.
  const std::string port_text = PortListText(com_text);
  Combo1->setEditText(platform::FromAnsi(port_text));
  if (com && port_text != com_text) {
    WriteSetting(keyboards::kComValue, port_text);
  }
  // The port is selected either way; the setting is written only when it was read.
  Combo1_Click(com.has_value());

  if (!facts_.has_mode) {
    return;
  }
  const bool prog_read = prog.has_value();
  const std::string prog_text = prog.value_or(std::string(keyboards::kVelmoraReadDefault));
  // Switching an option on runs its click handler, which sends the keyboard its mode. It runs by
  // hand here, so that a mode the store could not give is not written back.
  const QSignalBlocker quiet_direct(Option1[0]);
  const QSignalBlocker quiet_ascii(Option1[1]);
  // A blank mode falls back to Direct. The load writes it only if the store was readable. With
  // tells_mode, Option1_Click shows "DIRECT Mode" once, and a second box follows the write.
  if (IsBlank(prog_text)) {
    Option1[0]->setChecked(true);
    Option1_Click(prog_read);
    if (prog_read) {
      WriteSetting(keyboards::kProgValue, std::string(keyboards::kProgDirect));
    }
    if (design_.tells_mode) {
      services_.message_box.Show("DIRECT Mode", platform::MessageBoxButtons::kOk);
    }
  } else {
    // Any other non-blank value, not only kProgDirect, selects Direct.
    Option1[prog_text == keyboards::kProgAscii ? 1 : 0]->setChecked(true);
    Option1_Click(prog_read);
  }
}

void KeyMapEditor::closeEvent(QCloseEvent* event) {
  // Exit and the close box both end up here, and unloaded_ keeps the unload from running twice.
  if (!unloaded_) {
    Form_Unload();
  }
  event->accept();
}

void KeyMapEditor::Form_Unload() {
  ModuleState& state = services_.state;
  // unloaded_ is set first, so IsUnloaded is true for anything that runs while the port closes or
  // the service starts.
  unloaded_ = true;
  services_.link.ClosePort();
  if (!services_.link.ServiceKeepsPort(state.ComPort)) {
    services_.service.StartKeyboardService();
  }
  // QuitFlag = 1 ends the program's waits.
  state.QuitFlag = 1;
  emit Unloaded();
}

void KeyMapEditor::Combo1_Click(bool write_setting) {
  // The text is trimmed before use, so "  COM3 " selects and stores "COM3".
  const std::string text(keyboards::TrimBlanks(platform::ToAnsi(Combo1->currentText())));
  const int16_t port = keyboards::PortFromComText(text);
  // When the service holds the chosen port, the handler returns early: it does not select the
  // port, send the handshake or write the setting.
  if (design_.port_choice_asks_for_service && services_.link.ServiceKeepsPort(port)) {
    return;
  }
  // Designs that do not ask the service skip an empty port text entirely.
  if (design_.port_choice_asks_for_service || !text.empty()) {
    services_.link.SelectComPort(port);
  }
  // The handshake goes out after the selection, so it reaches the newly chosen port; Check1_Click
  // returns if the model has no handshake box.
  if (design_.port_choice_sends_handshake) {
    Check1_Click(0);
  }
  if (write_setting) {
    WriteSetting(keyboards::kComValue, text);
  }
}

void KeyMapEditor::Option1_Click(bool write_setting) {
  const bool direct = Option1[0]->isChecked();
  // While a download runs the keyboard's mode stays as it is.
  if (services_.writer.Downloading()) {
    const QSignalBlocker quiet_direct(Option1[0]);
    const QSignalBlocker quiet_ascii(Option1[1]);
    Option1[direct ? 1 : 0]->setChecked(true);
    return;
  }
  // The setting write and the message box run inside the frame, between its other bytes and its
  // last byte.
  SendMemoryWrite(kModeAddress, direct ? kModeDirect : kModeAscii, [&] {
    if (write_setting) {
      WriteSetting(keyboards::kProgValue,
                   std::string(direct ? keyboards::kProgDirect : keyboards::kProgAscii));
    }
    if (design_.tells_mode) {
      services_.message_box.Show(direct ? "DIRECT Mode" : "ASCII Mode",
                                 platform::MessageBoxButtons::kOk);
    }
  });
}

void KeyMapEditor::Check1_Click(int index) {
  if (index != 0 || Check1[0] == nullptr) {
    return;
  }
  // clicked has already flipped the box, so it is flipped back silently to match the keyboard.
  if (services_.writer.Downloading()) {
    const QSignalBlocker quiet(Check1[0]);
    Check1[0]->setChecked(!Check1[0]->isChecked());
    return;
  }
  SendMemoryWrite(kHandshakeAddress,
                  Check1[0]->isChecked() ? kHandshakeChecked : kHandshakeUnchecked);
}

void KeyMapEditor::SendMemoryWrite(uint16_t address, uint8_t value,
                                   const std::function<void()>& before_end) {
  // The address goes out high byte first: 0x1234 becomes 0x12, then 0x34.
  const auto frame = keyboards::MemoryWriteFrame(static_cast<uint8_t>(address >> 8),
                                                 static_cast<uint8_t>(address & 0xFF), value);
  const int16_t port = services_.state.ComPort;
  // All bytes but the last go out one at a time on the current ModuleState port, which is the last
  // one selected.
  for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
    services_.corvanta.SputC(port, frame[i]);
  }
  if (before_end) {
    before_end();
  }
  services_.corvanta.SputC(port, frame.back());
}

bool KeyMapEditor::KeysThroughOrindaTable() const {
  return facts_.key_codes == keyboards::KeyCodes::kOrindaTable;
}

// The buttons of keys that the Orinda table names are indexed by key code, their tables by
// position.
std::size_t KeyMapEditor::KeyElement(int16_t index) const {
  // KeyElement and ButtonIndex are inverses: Orinda buttons carry key codes, and the tables are
  // indexed by position.
  if (KeysThroughOrindaTable()) {
    return static_cast<std::size_t>(keyboards::OrindaCodeToButton(index));
  }
  return static_cast<std::size_t>(index);
}

int16_t KeyMapEditor::ButtonIndex(std::size_t element) const {
  if (KeysThroughOrindaTable()) {
    return OrindaButtonToCode(static_cast<int16_t>(element));
  }
  return static_cast<int16_t>(element);
}

void KeyMapEditor::KeyButtonMouse(int16_t index, int16_t button, int16_t shift) {
  ModuleState& state = services_.state;
  // This designs drops mouse buttons numbered 3 and up before anything else is checked.
  if (design_.ignores_middle_button && button >= 3) {
    return;
  }
  const auto element = static_cast<int16_t>(KeyElement(index));
  // Only an exact Shift counts; Shift with another modifier falls through to a plain click. With
  // Shift, the left button selects the key and any other button deselects it.
  if (shift == kShiftMask) {
    if (button == kLeftButton) {
      services_.selection.SelectKey(element);
    } else {
      services_.selection.DeselectKey(element);
    }
    return;
  }
  if (button != kLeftButton) {
    return;
  }
  // CurrentKey holds the button's index, not the table element.
  state.CurrentKey = static_cast<uint8_t>(index);
  if (!DirectMode()) {
    {
      // The entry dialog is scoped so it is gone before the caption is read back from AsciiText.
      Entry entry(state, this);
      entry.exec();
    }
    KeyButtonControl* edited = Command1[state.CurrentKey];
    const QString text = platform::FromAnsi(state.AsciiText[state.CurrentKey]);
    edited->SetCaption(text);
    edited->setToolTip(text);
    return;
  }
  // With keys selected, the function is asked for once and assigned to the whole selection; the
  // clicked key's own caption is not touched here.
  if (state.SelectedCount > 0) {
    const std::string entry = services_.selection.AskKeyFunction();
    if (KeysThroughOrindaTable()) {
      services_.selection.AssignToSelectedOrindaKeys(entry);
    } else {
      services_.selection.AssignToSelectedKeys(entry);
    }
    return;
  }
  std::string& entry = state.KeyFunction[static_cast<std::size_t>(element)];
  entry = services_.selection.AskKeyFunction();
  Command1[static_cast<std::size_t>(index)]->SetCaption(platform::FromAnsi(entry));
}

// "Exit" unloads the editor, as its close box does.
void KeyMapEditor::Command2_Click() {
  close();
}

bool KeyMapEditor::DirectMode() const {
  return !facts_.has_mode || Option1[0]->isChecked();
}

void KeyMapEditor::ReadWriteKeyFile(int16_t index) {
  // The mode is taken before the dialog opens and decides both the file format and the setting
  // name.
  const bool direct = DirectMode();
  const std::optional<QString> chosen = CommonDialog1.Show(
      index == 0 ? platform::FileDialogKind::kOpen : platform::FileDialogKind::kSave,
      KeyFileDialogSettings(services_.program_folder));
  // A cancelled dialog reads nothing, writes nothing and changes no setting.
  if (!chosen) {
    return;
  }
  // The path as the file system names the file, which is how the service opens it.
  const std::string path = QFile::encodeName(*chosen).toStdString();
  if (index == 0) {
    if (direct) {
      files_.LoadDirectMap(path);
    } else {
      files_.LoadAsciiMap(path);
    }
  } else if (!(direct ? files_.SaveDirectMap(path) : files_.SaveAsciiMap(path))) {
    services_.message_box.Show("The key map could not be written to " + platform::ToAnsi(*chosen) +
                                   ". The file and the settings are as they were.",
                               platform::MessageBoxButtons::kOk);
    return;
  }
  KeyFileName = path;
  // The direct map's name goes to Fname and the ASCII map's to Fnamea. When only a read's setting
  // fails, the failure is just logged.
  if (!WriteSetting(direct ? keyboards::kFnameValue : keyboards::kFnameaValue, KeyFileName) &&
      index == 1) {
    // The file is there, but the settings still name the old one: say what is used from now on.
    services_.message_box.Show("The key map was written to " + platform::ToAnsi(*chosen) +
                                   ", but its name could not be saved in the settings. " +
                                   (direct ? "The keyboard service keeps the key map it had."
                                           : "The editor opens the key map it had next time."),
                               platform::MessageBoxButtons::kOk);
  }
}

void KeyMapEditor::DownloadKeys() {
  // The download covers the model's key count and reports progress in ProgressBar1.
  services_.writer.DownloadKeys(static_cast<int>(facts_.key_count), *ProgressBar1);
}

void KeyMapEditor::Text1_Change(int index) {
  // Index 0 or 1 selects the display line, and the text goes out converted to ANSI.
  services_.link.SendDisplayLine(static_cast<uint8_t>(index),
                                 platform::ToAnsi(Text1[static_cast<std::size_t>(index)]->text()));
}

std::optional<std::string> KeyMapEditor::ReadSetting(std::string_view name) {
  const std::optional<RegistryVariant> value =
      Registry->ReadRegistryValue(name, std::string(keyboards::kVelmoraReadDefault));
  if (!value) {
    // %.*s is used because the setting name is a string_view that need not be null-terminated.
    std::fprintf(stderr, "velmora: the setting %.*s of %s could not be read\n",
                 static_cast<int>(name.size()), name.data(), Registry->Subkey().c_str());
    return std::nullopt;
  }
  return VariantText(*value);
}

bool KeyMapEditor::WriteSetting(std::string_view name, const std::string& text) {
  // Every setting is written as a REG_SZ string.
  if (!Registry->SetRegistryValue(name, text, kRegSz)) {
    std::fprintf(stderr, "velmora: the setting %.*s of %s could not be written\n",
                 static_cast<int>(name.size()), name.data(), Registry->Subkey().c_str());
    return false;
  }
  return true;
}

}  // namespace velmora
