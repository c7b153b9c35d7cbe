#pragma once

#include "platform/Sentence.h"

#include <QString>
#include <functional>

namespace DataFolder {

using WritableProbe = std::function<bool(const QString &folder)>;
// Receives the one line that says why the user's files will not be kept.
using Report = std::function<void(const Sentence &message)>;

// Writes the message to stderr, in the user's language.
void reportOnStderr(const Sentence &message);

// The folder for the settings file and the event log, always ending in '/': the
// program's own folder when a new file can be created there, otherwise
// roaming + "/" + company + "/" + product + "/", created with every missing parent.
// When that folder cannot be made, or there is no roaming folder at all (then the
// program's folder is returned rather than one at the file-system root), report
// says so once.
QString choose(const QString &programFolder, const QString &roamingAppData,
               const QString &companyName, const QString &productName,
               const WritableProbe &writable, const Report &report = &reportOnStderr);

// The probe start-up uses. An installed copy's folder belongs to the system and is
// shared by every user (and writable for root): it never holds one user's files,
// so for it the folder never counts as writable.
WritableProbe programFolderProbe(bool installedCopy, WritableProbe probe);

} // namespace DataFolder
