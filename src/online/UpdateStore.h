#pragma once

#include <QString>

// The per-user update store: native settings under the company and product names
// (a file in the user's config folder on Linux, the registry on Windows), all
// entries in group "Settings", every value stored as text. Each call opens the
// store afresh, so the check thread and the tray form never share an object.
class UpdateStore {
public:
    UpdateStore(QString company, QString product);

    // "ShowUpdate" as an integer; 1 when missing or not a number.
    int showUpdate() const;
    // Writes one entry; false when the store cannot be written.
    bool write(const QString &entry, const QString &value) const;
    QString read(const QString &entry) const;

private:
    QString m_company;
    QString m_product;
};
