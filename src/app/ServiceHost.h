#pragma once

#include <QString>

namespace ServiceHost {

// The maker's web host: the build's default, unless TOLVANE_SERVICE_HOST is set.
QString host();

// "http://" + host + "/help/" + product name in lower case with blanks as "-" + "/".
QString helpAddress(const QString &host, const QString &productName);

} // namespace ServiceHost
