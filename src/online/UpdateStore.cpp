/*
 * Opens the native per-user settings anew for each call to read or write one text entry in a fixed
 * group.
 */
#include "online/UpdateStore.h"

#include "settings/IntegerText.h"

#include <QSettings>

namespace {
// The slash makes "ShowUpdate" into the key "Settings/ShowUpdate".
const QString Group = QStringLiteral("Settings/");
}

UpdateStore::UpdateStore(QString company, QString product)
    : m_company(std::move(company)), m_product(std::move(product))
{
}

int UpdateStore::showUpdate() const
{
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, m_company, m_product);
    const QVariant value = store.value(Group + QStringLiteral("ShowUpdate"));
    // Anything that is not text (a list, a hand-edited oddity) counts as missing.
    if (value.typeId() != QMetaType::QString)
        return 1;
    return parseIntegerText(value.toString()).value_or(1);
}

bool UpdateStore::write(const QString &entry, const QString &value) const
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, m_company, m_product);
    store.setValue(Group + entry, value);
    // setValue may only hold the change in memory; sync writes it out, so the status below tells
    // whether that worked.
    store.sync();
    return store.status() == QSettings::NoError;
}

QString UpdateStore::read(const QString &entry) const
{
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, m_company, m_product);
    // A missing entry reads as an empty string.
    return store.value(Group + entry).toString();
}
