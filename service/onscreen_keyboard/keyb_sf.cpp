#include "service/onscreen_keyboard/keyb_sf.h"

#include <QCoreApplication>
#include <QFont>
#include <QMouseEvent>
#include <QVariant>

#include "platform/codepage/codepage.h"
#include "platform/property_bag/property_bag.h"
#include "platform/property_bag/twips.h"

namespace dravost {

namespace {

constexpr int kClientWidth = 10245;  // twips
constexpr int kClientHeight = 4305;
constexpr const char* kTargetClass = "Notepad";
constexpr uint8_t kKeyA = 65;

// What the form keeps of every key: the properties shared by all 74, the key's caption, and for
// the "a" key no focus box. The hover colours are not stored, so they follow the back colour.
platform::PropertyBag StoredProperties(int index) {
  QFont font("MS Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  font.setBold(true);
  platform::PropertyBag bag;
  bag.WriteProperty("Caption", QString::fromLatin1(kOnScreenKeys[index].caption));
  bag.WriteProperty("BackStyle", 2);
  bag.WriteProperty("CapAlign", 2);
  bag.WriteProperty("CapStyle", 1);
  bag.WriteProperty("LockHover", 1);
  bag.WriteProperty("cGradient", 0x0080FFFF);  // RGB(255, 255, 128)
  bag.WriteProperty("Mode", 0);
  bag.WriteProperty("Value", false);
  bag.WriteProperty("cBack", 0x00E0E0E0);  // RGB(224, 224, 224)
  bag.WriteProperty("Font", font);
  if (index == 42) {
    bag.WriteProperty("Focus", false);
  }
  return bag;
}

}  // namespace

// A dialog window, not a QDialog: the form has no cancel button, so Esc, which its keys hand on to
// it, closes nothing.
KeybSf::KeybSf(KeyEngine& engine, platform::TopLevelWindows& windows, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      engine_(engine),
      windows_(windows) {
  setObjectName("KeybSf");
  setWindowTitle("Dialog Caption");
  setFixedSize(platform::TwipsToPixels(kClientWidth, logicalDpiX()),
               platform::TwipsToPixels(kClientHeight, logicalDpiY()));
  platform::AmbientProperties ambient;
  for (int index = 0; index < kOnScreenKeyCount; ++index) {
    ambient.display_name = QString("kxButtons_H1(%1)").arg(index);
    auto* key = new kxButtons_H(platform::UserControlHost(ambient), *boxes_, this);
    key->setObjectName(QString("kxButtons_H1_%1").arg(index));
    key->ReadProperties(StoredProperties(index));
    const OnScreenKey& place = kOnScreenKeys[index];
    key->setGeometry(platform::TwipsToPixels(place.left, logicalDpiX()),
                     platform::TwipsToPixels(place.top, logicalDpiY()),
                     platform::TwipsToPixels(place.width, logicalDpiX()),
                     platform::TwipsToPixels(kOnScreenKeyHeight, logicalDpiY()));
    connect(key, &kxButtons_H::MouseDown,
            [this, index](qint16&, qint16&, float&, float&) { ScreenKeyDown(index); });
    keys_[index] = key;
  }
  for (size_t i = 0; i < kLetterKeys.size(); ++i) {
    small_letters_[i] = QString::fromLatin1(kOnScreenKeys[kLetterKeys[i]].caption);
    capital_letters_[i] = small_letters_[i].toUpper();
  }
  const std::array<int, kOnScreenKeyCount> order = OnScreenTabOrder();
  for (int position = 1; position < kOnScreenKeyCount; ++position) {
    setTabOrder(keys_[order[position - 1]], keys_[order[position]]);
  }
  Load();
}

void KeybSf::Load() {
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  target_window_ = windows_.FindByClass(kTargetClass);
  target_process_id_ = windows_.ProcessOf(target_window_);
}

// The first character alone is upper-cased, as one character: a capital that Unicode spells as two
// (the sharp s's "SS") is not one the code page has.
int32_t KeybSf::GetVKCode(const QString& text) const {
  if (text.isEmpty()) {
    return 0;
  }
  const std::string code = platform::ToAnsi(QString(text.at(0).toUpper()));
  return code.empty() ? 0 : static_cast<unsigned char>(code[0]);
}

void KeybSf::SetLetterCase(uint8_t lower) {
  const auto& captions = lower == 1 ? small_letters_ : capital_letters_;
  for (size_t i = 0; i < kLetterKeys.size(); ++i) {
    keys_[static_cast<size_t>(kLetterKeys[i])]->SetCaption(captions[i]);
  }
}

void KeybSf::Tap(uint8_t virtual_key) {
  engine_.TapKey(virtual_key);
  engine_.Input().Flush();
}

void KeybSf::mousePressEvent(QMouseEvent*) {
  Tap(kKeyA);
}

// The focus first, so that the key goes to the target; a target that is gone or was never found
// leaves the focus where it is.
void KeybSf::ScreenKeyDown(int index) {
  windows_.SetFocus(target_window_);
  const OnScreenKey& key = kOnScreenKeys[index];
  switch (key.action) {
    case OnScreenAction::kNothing:
      break;
    case OnScreenAction::kTap:
      Tap(key.virtual_key);
      break;
    case OnScreenAction::kPendingShift:
      engine_.SetPendingShift(true);
      break;
    case OnScreenAction::kPendingControl:
      engine_.SetPendingControl(true);
      break;
    case OnScreenAction::kPendingAlt:
      engine_.SetPendingAlt(true);
      break;
    case OnScreenAction::kLock:
      Tap(key.virtual_key);
      if (upper_case_shown_ == 0) {
        SetLetterCase(0);
        upper_case_shown_ = 1;
      } else {
        SetLetterCase(1);
        upper_case_shown_ = 0;
      }
      break;
    case OnScreenAction::kPostKeyDown:
      windows_.PostKeyDown(target_window_, key.virtual_key);
      QCoreApplication::processEvents();
      break;
  }
}

}  // namespace dravost
