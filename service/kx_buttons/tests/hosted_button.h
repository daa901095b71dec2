// A button on a form of its own, its host's marks, its message boxes and the events it raised,
// written down as text, for the button's tests.
#pragma once

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/message_box/testing/scripted_message_box.h"
#include "platform/property_bag/user_control_host.h"
#include "service/kx_buttons/kx_buttons_h.h"
#include "testing/test_font.h"

namespace dravost::testing {

class HostedButton {
 public:
  explicit HostedButton(bool user_mode = true, QWidget* container = nullptr) {
    if (container == nullptr) {
      own_form_ = std::make_unique<QWidget>();
      own_form_->setFont(QFont(quorvant::testing::TestFontFamily(), 9));
      own_form_->resize(320, 200);
      container = own_form_.get();
    }
    platform::AmbientProperties ambient;
    ambient.user_mode = user_mode;
    ambient.display_name = "kxButtons_H1";
    host = platform::UserControlHost(ambient, [this](const QString& name) { marks << name; });
    button = new kxButtons_H(host, boxes, container);
    button->setGeometry(20, 20, 100, 40);
    // A child made after its form is shown stays hidden until shown itself.
    button->show();
    Record();
  }

  QWidget& Form() { return *button->window(); }

  // Texts of the events since the last call, then forgotten.
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

  platform::UserControlHost host;
  platform::ScriptedMessageBox boxes;
  QStringList marks;
  std::vector<std::string> events;
  // Owned by its form.
  kxButtons_H* button = nullptr;

 private:
  void Record() {
    const auto mouse = [this](const char* name) {
      return [this, name](qint16& b, qint16& s, float&, float&) {
        events.push_back(std::string(name) + "(" + std::to_string(b) + "," + std::to_string(s) +
                         ")");
      };
    };
    QObject::connect(button, &kxButtons_H::MouseDown, mouse("MouseDown"));
    QObject::connect(button, &kxButtons_H::MouseUp, mouse("MouseUp"));
    QObject::connect(button, &kxButtons_H::MouseMove, [this](qint16&, qint16&, float&, float&) {
      if (events.empty() || events.back() != "MouseMove") {
        events.push_back("MouseMove");
      }
    });
    const auto key = [this](const char* name) {
      return [this, name](qint16& code, qint16&) {
        events.push_back(std::string(name) + "(" + std::to_string(code) + ")");
      };
    };
    QObject::connect(button, &kxButtons_H::KeyDown, key("KeyDown"));
    QObject::connect(button, &kxButtons_H::KeyUp, key("KeyUp"));
    QObject::connect(button, &kxButtons_H::KeyPress, [this](qint16& ascii) {
      events.push_back("KeyPress(" + std::to_string(ascii) + ")");
    });
    QObject::connect(button, &kxButtons_H::MouseOnButton, [this](bool& on) {
      events.push_back(on ? "MouseOnButton(True)" : "MouseOnButton(False)");
    });
    QObject::connect(button, &kxButtons_H::Click, [this] {
      events.push_back(button->Mode() == 0
                           ? "Click"
                           : std::string("Click(Value ") + (button->Value() ? "True)" : "False)"));
    });
    QObject::connect(button, &kxButtons_H::DoubleClick, [this](qint16& b) {
      events.push_back("DoubleClick(" + std::to_string(b) + ")");
      b = 99;
    });
  }

  std::unique_ptr<QWidget> own_form_;
};

}  // namespace dravost::testing
