#pragma once

#include <QString>

namespace Folders {

// Full path of the running program file.
QString programFilePath();

// Folder of the program file, without a trailing separator.
QString programFolder();

// The user's roaming application-data folder: $XDG_CONFIG_HOME, else $HOME/.config,
// else the account's home from the password database + "/.config"; empty when none
// of them gives an absolute folder.
QString roamingAppData();

// Whether a new file can be created in folder: creates folder + "/" + probeName
// exclusively (fails when it already exists) and removes it again at once.
bool probeWritable(const QString &folder, const QString &probeName);

} // namespace Folders
