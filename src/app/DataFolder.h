#pragma once

#include <QString>
#include <functional>

namespace DataFolder {

using WritableProbe = std::function<bool(const QString &folder)>;

// The folder for the settings file and the event log, always ending in '/': the
// program's own folder when a new file can be created there, otherwise
// roaming + "/" + company + "/" + product + "/", created if missing (failures ignored).
QString choose(const QString &programFolder, const QString &roamingAppData,
               const QString &companyName, const QString &productName,
               const WritableProbe &writable);

} // namespace DataFolder
