/*
 * Puts certificates into the current user's CA store for the lifetime of one object. The
 * constructor keeps the DER of each successful add and the destructor deletes just those; if the
 * store does not open, both return without a word.
 */
#include "support/online/IssuerStoreWindows.h"

#include <windows.h>
#include <wincrypt.h>

namespace {

HCERTSTORE openIssuers()
{
    return CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"CA");
}

} // namespace

TemporaryIssuers::TemporaryIssuers(const QList<QSslCertificate> &certificates)
{
    const HCERTSTORE store = openIssuers();
    if (!store)
        return;
    for (const QSslCertificate &certificate : certificates) {
        const QByteArray der = certificate.toDer();
        // CERT_STORE_ADD_NEW fails when the certificate is already there, so an entry the user had
        // before is not recorded and outlives this object.
        if (CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, reinterpret_cast<const BYTE *>(der.constData()),
                                             DWORD(der.size()), CERT_STORE_ADD_NEW, nullptr))
            m_added.append(der);
    }
    CertCloseStore(store, 0);
}

TemporaryIssuers::~TemporaryIssuers()
{
    const HCERTSTORE store = openIssuers();
    if (!store)
        return;
    for (const QByteArray &der : std::as_const(m_added)) {
        // CERT_FIND_EXISTING compares with a context, not raw bytes, so one is built from the DER
        // and freed below.
        const PCCERT_CONTEXT wanted = CertCreateCertificateContext(
            X509_ASN_ENCODING, reinterpret_cast<const BYTE *>(der.constData()), DWORD(der.size()));
        if (!wanted)
            continue;
        if (const PCCERT_CONTEXT found =
                CertFindCertificateInStore(store, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, wanted, nullptr))
            CertDeleteCertificateFromStore(found); // frees found
        CertFreeCertificateContext(wanted);
    }
    CertCloseStore(store, 0);
}
