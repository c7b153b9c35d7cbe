#include "app/DataFolder.h"

#include <QDir>

namespace DataFolder {

QString choose(const QString &programFolder, const QString &roamingAppData,
               const QString &companyName, const QString &productName,
               const WritableProbe &writable)
{
    if (writable(programFolder))
        return programFolder + u'/';
    const QString company = roamingAppData + u'/' + companyName;
    const QString product = company + u'/' + productName;
    // Usually present from an earlier run; a failure shows later as failed writes.
    QDir().mkdir(company);
    QDir().mkdir(product);
    return product + u'/';
}

} // namespace DataFolder
