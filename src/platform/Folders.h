#pragma once

#include <QString>

namespace Folders {

// Full path of the running program file.
QString programFilePath();

// Folder of the program file, without a trailing separator.
QString programFolder();

// The user's roaming application-data folder; empty when the system gives none.
QString roamingAppData();

// Whether a new file can be created in folder: creates folder + "/" + probeName
// exclusively (fails when it already exists) and removes it again at once.
bool probeWritable(const QString &folder, const QString &probeName);

} // namespace Folders
