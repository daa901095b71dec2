// Where the system keeps its settings in the store, shared by the keyboard service and the
// configuration program: the service's key, one section per keyboard model (its row in
// keyboards/models names it) and the mail section, the value names, the texts the values hold and
// the defaults each program reads them with.
//
// Every value is a string value (platform::StringValue) holding Windows-1252 text.
#pragma once

#include <string>
#include <string_view>

#include "platform/settings/predefined_keys.h"

namespace keyboards {

inline constexpr std::string_view kServiceName = "QVTDRAVOST";

// The key of the service, below HKEY_LOCAL_MACHINE.
inline constexpr std::string_view SettingsKey = "SYSTEM\\CurrentControlSet\\Services\\QVTDRAVOST";

// The section of the service's mail check.
inline constexpr std::string_view MailSubkey = "QUORVANT_KEYB";

// The store's key path of the service's key: HKEY_LOCAL_MACHINE and SettingsKey joined by "\".
// The service hands it to its service control, whose settings sections lie below it.
inline std::string ServiceKeyPath() {
  std::string path(platform::kLocalMachineRoot);
  path.append("\\").append(SettingsKey);
  return path;
}

// The store's key path of a section of the service's key.
inline std::string SectionKeyPath(std::string_view section) {
  return ServiceKeyPath().append("\\").append(section);
}

// Values of a model section; "PROG" and "FNAMEA" only for a model with a keyboard mode.
inline constexpr std::string_view kComValue = "COM";        // port name "COM1" to "COM9"
inline constexpr std::string_view kFnameValue = "FNAME";    // Direct-mode key-map file
inline constexpr std::string_view kProgValue = "PROG";      // keyboard mode
inline constexpr std::string_view kFnameaValue = "FNAMEA";  // ASCII-mode key-map file

// Texts of "PROG".
inline constexpr std::string_view kProgDirect = "0";
inline constexpr std::string_view kProgAscii = "1";

// The configuration program reads every value with this default.
inline constexpr std::string_view kVelmoraReadDefault = " ";
// The port its editor writes when the "COM" text read has fewer than 4 characters after trimming.
inline constexpr std::string_view kVelmoraDefaultCom = "COM1";

// The service's defaults for the model values, and what it writes into every model section on its
// first start, when every "FNAME" value is empty.
inline constexpr std::string_view kDravostComDefault = "0";
inline constexpr std::string_view kDravostFnameDefault = "";
inline constexpr std::string_view kFirstStartFname = " ";
inline constexpr std::string_view kFirstStartCom = "0";

// Values of the mail section, with the defaults the service reads them with.
inline constexpr std::string_view kServerValue = "SERVER";  // POP3 host; empty: no mail check
inline constexpr std::string_view kUserValue = "USER";
inline constexpr std::string_view kPasswordValue = "PASSWORD";  // stored protected
inline constexpr std::string_view kDelayValue = "DELAY";        // minutes, decimal text
inline constexpr std::string_view kSoundValue = "Sound";        // "1" plays the new-mail sound

inline constexpr std::string_view kServerDefault = "";
inline constexpr std::string_view kUserDefault = "";
inline constexpr std::string_view kPasswordDefault = "";
inline constexpr std::string_view kDelayDefault = "2";
inline constexpr std::string_view kSoundDefault = "0";

}  // namespace keyboards
