// LoadAppSettings and SaveAppSettings: the five mail settings in the mail section, the password
// protected.
#include <algorithm>
#include <cstdio>
#include <string>

#include "keyboards/settings_layout/settings_layout.h"
#include "service/dravost/service_core.h"
#include "service/dravost/settings_numbers.h"

namespace dravost {

namespace {

const std::string kSection(keyboards::MailSubkey);

}  // namespace

void ServiceCore::LoadAppSettings() {
  unread_mail_.clear();
  auto get = [&](std::string_view name, std::string_view default_text) {
    std::optional<std::string> text = ReadSetting(kSection, name, default_text);
    if (!text) {
      unread_mail_.push_back(name);
    }
    return text.value_or(std::string(default_text));
  };
  mail_.MailPassword =
      parts_.protection.Unprotect(get(keyboards::kPasswordValue, keyboards::kPasswordDefault));
  mail_.MailUser = get(keyboards::kUserValue, keyboards::kUserDefault);
  mail_.MailDelay = get(keyboards::kDelayValue, keyboards::kDelayDefault);
  mail_.MailServer = get(keyboards::kServerValue, keyboards::kServerDefault);
  const std::string sound = get(keyboards::kSoundValue, keyboards::kSoundDefault);
  if (std::optional<uint8_t> value = SoundFromText(sound)) {
    mail_.MailSound = *value;
  } else {
    std::fprintf(stderr,
                 "dravost: the mail setting Sound \"%s\" is no number from 0 to 255; no "
                 "sound is played\n",
                 sound.c_str());
    mail_.MailSound = 0;
  }
  ReportUnreadSettings();
}

void ServiceCore::SaveAppSettings() {
  platform::ServiceControl& control = parts_.service_control;
  // A setting that could not be read at load holds its default; unless the user has changed it
  // since, the value the store holds is kept.
  auto kept = [&](std::string_view name, std::string_view default_text, const std::string& value) {
    return value == default_text &&
           std::find(unread_mail_.begin(), unread_mail_.end(), name) != unread_mail_.end();
  };
  auto save = [&](std::string_view name, std::string_view default_text, const std::string& value) {
    if (!kept(name, default_text, value)) {
      control.SaveSetting(kSection, std::string(name), value);
    }
  };
  if (!kept(keyboards::kPasswordValue, keyboards::kPasswordDefault, mail_.MailPassword)) {
    if (std::optional<std::string> password = parts_.protection.Protect(mail_.MailPassword)) {
      control.SaveSetting(kSection, std::string(keyboards::kPasswordValue), *password);
    } else {
      std::fprintf(stderr, "dravost: the mail password cannot be protected and is not saved\n");
    }
  }
  save(keyboards::kUserValue, keyboards::kUserDefault, mail_.MailUser);
  save(keyboards::kDelayValue, keyboards::kDelayDefault, mail_.MailDelay);
  save(keyboards::kServerValue, keyboards::kServerDefault, mail_.MailServer);
  save(keyboards::kSoundValue, keyboards::kSoundDefault, std::to_string(mail_.MailSound));
}

}  // namespace dravost
