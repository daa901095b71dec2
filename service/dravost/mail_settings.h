// The service's five mail settings, as the settings store holds them (Windows-1252 texts).
#pragma once

#include <cstdint>
#include <string>

namespace dravost {

struct MailSettings {
  std::string MailServer;
  std::string MailUser;
  std::string MailPassword;
  std::string MailDelay;
  uint8_t MailSound = 0;
};

}  // namespace dravost
