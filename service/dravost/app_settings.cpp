// LoadAppSettings and SaveAppSettings: the five mail settings in the mail section, the password
// protected.
#include <cstdio>
#include <string>

#include "keyboards/settings_layout/settings_layout.h"
#include "service/dravost/service.h"
#include "service/dravost/settings_numbers.h"

namespace dravost {

namespace {

const std::string kSection(keyboards::MailSubkey);

}  // namespace

void Service::LoadAppSettings() {
  platform::ServiceControl& control = parts_.service_control;
  auto get = [&](std::string_view name, std::string_view default_text) {
    return control.GetSetting(kSection, std::string(name), std::string(default_text));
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
}

void Service::SaveAppSettings() {
  platform::ServiceControl& control = parts_.service_control;
  auto save = [&](std::string_view name, const std::string& value) {
    control.SaveSetting(kSection, std::string(name), value);
  };
  if (std::optional<std::string> password = parts_.protection.Protect(mail_.MailPassword)) {
    save(keyboards::kPasswordValue, *password);
  } else {
    std::fprintf(stderr, "dravost: the mail password cannot be protected and is not saved\n");
  }
  save(keyboards::kUserValue, mail_.MailUser);
  save(keyboards::kDelayValue, mail_.MailDelay);
  save(keyboards::kServerValue, mail_.MailServer);
  save(keyboards::kSoundValue, std::to_string(mail_.MailSound));
}

}  // namespace dravost
