#include "app/versioninfo/VersionInfo.h"

#include "app/versioninfo/VersionBlob.h"
#include "platform/VersionBlobFormat.h"
#include "core/TolvaneError.h"
#include "platform/ProgramSection.h"

#include <QFile>

namespace {

// Far above anything real (a few hundred bytes); stops a damaged header from
// making us read a whole file.
constexpr qint64 maxVersionDataSize = 1 << 20;

struct Field {
    QStringView name;
    QString TEXEVersionData::*member = nullptr;
};

const Field fields[] = {
    {u"CompanyName", &TEXEVersionData::CompanyName},
    {u"FileDescription", &TEXEVersionData::FileDescription},
    {u"FileVersion", &TEXEVersionData::FileVersion},
    {u"InternalName", &TEXEVersionData::InternalName},
    {u"LegalCopyright", &TEXEVersionData::LegalCopyright},
    {u"LegalTrademarks", &TEXEVersionData::LegalTrademarks},
    {u"OriginalFileName", &TEXEVersionData::OriginalFileName},
    {u"ProductName", &TEXEVersionData::ProductName},
    {u"ProductVersion", &TEXEVersionData::ProductVersion},
    {u"Comments", &TEXEVersionData::Comments},
    {u"PrivateBuild", &TEXEVersionData::PrivateBuild},
    {u"SpecialBuild", &TEXEVersionData::SpecialBuild},
};

VersionBlob readVersionBlob(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TolvaneError(QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString()));
    const QByteArrayView sectionName(VersionBlobFormat::sectionName.data(),
                                     qsizetype(VersionBlobFormat::sectionName.size()));
    std::optional<QByteArray> bytes = readProgramSection(file, fileName, sectionName, maxVersionDataSize);
    if (!bytes)
        throw TolvaneError(QStringLiteral("%1 carries no version data").arg(fileName));
    return VersionBlob(std::move(*bytes), fileName);
}

} // namespace

void GetEXEVersionData(const QString &FileName, TEXEVersionData &Data)
{
    const VersionBlob blob = readVersionBlob(FileName);
    const QList<VersionTranslation> translations = blob.translations();
    if (translations.isEmpty())
        throw TolvaneError(QStringLiteral("The version data of %1 has no translation table").arg(FileName));

    // Only the first translation counts; a copy keeps Data whole if a string is damaged.
    const QString key = translations.first().key();
    TEXEVersionData filled = Data;
    for (const Field &field : fields) {
        if (std::optional<QString> text = blob.stringValue(key, field.name))
            filled.*field.member = std::move(*text);
    }
    Data = std::move(filled);
}

FixedFileVersion GetEXEFixedFileVersion(const QString &FileName)
{
    return readVersionBlob(FileName).fileVersion();
}
