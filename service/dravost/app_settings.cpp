// LoadAppSettings and SaveAppSettings: the five mail settings in the mail section, the password
// protected.
#include <cstdio>
#include <string>

#include "service.h"
#include "settings_layout.h"
#include "settings_numbers.h"

namespace dravost {

namespace {

const std::string kSection(platform::MailSubkey);

}  // namespace

void Service::LoadAppSettings() {
  platform::ServiceControl& control = parts_.service_control;
  auto get = [&](std::string_view name, std::string_view default_text) {
    return control.GetSetting(kSection, std::string(name), std::string(default_text));
  };
  mail_.MailPassword =
      parts_.protection.Unprotect(get(platform::kPasswordValue, platform::kPasswordDefault));
  mail_.MailUser = get(platform::kUserValue, platform::kUserDefault);
  mail_.MailDelay = get(platform::kDelayValue, platform::kDelayDefault);
  mail_.MailServer = get(platform::kServerValue, platform::kServerDefault);
  const std::string sound = get(platform::kSoundValue, platform::kSoundDefault);
  if (std::optional<uint8_t> value = SoundFromText(sound)) {
    mail_.MailSound = *value;
  } else {
    std::fprintf(stderr,
                 "dravost: the mail setting Sound \"%s\" is no number from 0 to 255; no "
                 "sound is played\n",
                 sound.c_str());
    mail_.MailSound = 0;
  }
}

void Service::SaveAppSettings() {
  platform::ServiceControl& control = parts_.service_control;
  auto save = [&](std::string_view name, const std::string& value) {
    control.SaveSetting(kSection, std::string(name), value);
  };
  if (std::optional<std::string> password = parts_.protection.Protect(mail_.MailPassword)) {
    save(platform::kPasswordValue, *password);
  } else {
    std::fprintf(stderr, "dravost: the mail password cannot be protected and is not saved\n");
  }
  save(platform::kUserValue, mail_.MailUser);
  save(platform::kDelayValue, mail_.MailDelay);
  save(platform::kServerValue, mail_.MailServer);
  save(platform::kSoundValue, std::to_string(mail_.MailSound));
}

}  // namespace dravost
