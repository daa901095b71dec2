// Files and folders for their owner alone: the settings store and the machine key hold the mail
// login and what unlocks it, so no one else may read them, whatever the caller's umask.
#pragma once

#include <filesystem>
#include <system_error>

namespace platform {

// Creates FOLDER and every folder missing above it, each new one for its owner alone (0700);
// folders that exist stay as they are. False, with ERROR, when one cannot be made.
bool CreatePrivateFolders(const std::filesystem::path& folder, std::error_code& error);

// Closes the open file FD to everyone but its owner when it is the caller's and others may reach
// it: its group and other permissions go, its owner's stay. Another user's file, and anything but
// a regular file, are left as they are.
void ClosePrivateFileToOthers(int fd);

}  // namespace platform
