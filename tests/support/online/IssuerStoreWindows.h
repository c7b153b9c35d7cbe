#pragma once

#include <QList>
#include <QSslCertificate>

// Wine's TLS cannot take the CA list a QSslConfiguration carries (it fails to import
// Qt's PKCS#12 of certificates without a key), so schannel never finds the test CA as
// the issuer of the service's certificate. Listed in this user's store of
// intermediate authorities the CA is found, and still trusted by nobody: Qt accepts
// the chain only where the configuration itself names the CA.
class TemporaryIssuers {
public:
    explicit TemporaryIssuers(const QList<QSslCertificate> &certificates);
    ~TemporaryIssuers();
    TemporaryIssuers(const TemporaryIssuers &) = delete;
    TemporaryIssuers &operator=(const TemporaryIssuers &) = delete;

private:
    QList<QByteArray> m_added; // DER of each certificate this object put there
};
