#include "config/velmora/scripted_run/scripted_user.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "keyboards/key_names/key_name_table.h"

namespace velmora {
namespace {

constexpr std::chrono::milliseconds kStepInterval(10);

template <typename Control>
Control* Child(QWidget* parent, const QString& name) {
  return parent == nullptr ? nullptr : parent->findChild<Control*>(name);
}

void Click(QWidget* control) {
  QTest::mouseClick(control, Qt::LeftButton);
}

// Makes ENTRY in the key-function chooser's row that gives it: a program, a key name (with Caps
// Lock), or characters.
void MakeEntry(QWidget& chooser, const std::string& entry) {
  const QString text = QString::fromStdString(entry);
  const bool caps = entry.starts_with("CAP") && keyboards::FindKeyName(entry.substr(3)) != nullptr;
  if (entry.starts_with("RUN")) {
    Click(Child<QRadioButton>(&chooser, "Option1_2"));
    Child<QLineEdit>(&chooser, "Text2")->setText(text.mid(3));
  } else if (caps || keyboards::FindKeyName(entry) != nullptr) {
    Click(Child<QRadioButton>(&chooser, "Option1_1"));
    Child<QComboBox>(&chooser, "Combo1")->setCurrentText(caps ? text.mid(3) : text);
    Child<QCheckBox>(&chooser, "Check1")->setChecked(caps);
  } else {
    Click(Child<QRadioButton>(&chooser, "Option1_0"));
    Child<QLineEdit>(&chooser, "Text1")->setText(text);
  }
  Click(Child<QPushButton>(&chooser, "Command1"));
}

// Runs ACTION on the next modal dialog from inside its own loop.
void WhenModal(std::function<void(QWidget&)> action) {
  auto* look = new QTimer;
  QObject::connect(look, &QTimer::timeout, [look, action] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      look->stop();
      look->deleteLater();
      action(*dialog);
    }
  });
  look->start(kStepInterval);
}

}  // namespace

ScriptedUser::ScriptedUser(Velmora& velmora, platform::ScriptedFileDialog& files, Script script)
    : velmora_(velmora), files_(files) {
  const int model = script.model;
  steps_.push_back([this, model] {
    QWidget* chooser = QApplication::activeModalWidget();
    if (chooser == nullptr || chooser->objectName() != "Dialog1") {
      return false;
    }
    Click(Child<QRadioButton>(chooser, QString("Option1_%1").arg(model)));
    Say("chooses " +
        Child<QRadioButton>(chooser, QString("Option1_%1").arg(model))->text().toStdString() +
        " and OK");
    Click(Child<QPushButton>(chooser, "OKButton"));
    return true;
  });
  steps_.push_back([this] { return velmora_.Editor() && velmora_.Editor()->isVisible(); });
  if (!script.display.empty()) {
    const std::string display = script.display;
    steps_.push_back([this, display] {
      QTest::keyClicks(Child<QLineEdit>(velmora_.Editor(), "Text1_0"),
                       QString::fromStdString(display));
      Say("types \"" + display + "\" onto the display");
      return true;
    });
  }
  if (script.await_echo) {
    steps_.push_back([this] {
      const QString echo = Child<QLineEdit>(velmora_.Editor(), "Text1_1")->text();
      if (!echo.startsWith("KEY -")) {
        return false;
      }
      Say("sees the echo \"" + echo.toStdString() + "\"");
      return true;
    });
  }
  for (const auto& [key, entry] : script.keys) {
    steps_.push_back([this, key = key, entry = entry] {
      WhenModal([entry](QWidget& chooser) { MakeEntry(chooser, entry); });
      Say("gives key " + std::to_string(key) + " the entry \"" + entry + "\"");
      Click(Child<QWidget>(velmora_.Editor(), QString("Command1_%1").arg(key - 1)));
      return true;
    });
  }
  if (!script.map.empty()) {
    const std::string map = script.map;
    steps_.push_back([this, map] {
      files_.ScriptAnswer(QString::fromStdString(map));
      Say("writes the key map " + map);
      Click(Child<QWidget>(velmora_.Editor(), "Command3_1"));
      return true;
    });
  }
  steps_.push_back([this] {
    Say("exits");
    Click(Child<QWidget>(velmora_.Editor(), "Command2"));
    return true;
  });
}

void ScriptedUser::Start(std::chrono::milliseconds limit) {
  connect(&tick_, &QTimer::timeout, this, &ScriptedUser::Next);
  tick_.start(kStepInterval);
  limit_.setSingleShot(true);
  connect(&limit_, &QTimer::timeout, this, [this] {
    std::fprintf(stderr, "velmora-scripted-run: step %zu of %zu was not done in time\n", step_ + 1,
                 steps_.size());
    std::fflush(nullptr);
    std::_Exit(1);
  });
  limit_.start(limit);
}

void ScriptedUser::Next() {
  if (step_ < steps_.size() && steps_[step_]()) {
    ++step_;
  }
  if (step_ == steps_.size()) {
    tick_.stop();
    limit_.stop();
  }
}

void ScriptedUser::Say(const std::string& text) {
  std::printf("velmora: the user %s\n", text.c_str());
  std::fflush(stdout);
}

}  // namespace velmora
