// The program file's version data on any bytes, as a whole file and as the data
// alone: either read or refused with the project's own error, never anything else.
#include "FuzzSupport.h"

#include "app/versioninfo/VersionBlob.h"
#include "app/versioninfo/VersionInfo.h"
#include "core/TolvaneError.h"
#include "platform/ProgramSection.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);

    QBuffer device;
    device.setData(input);
    device.open(QIODevice::ReadOnly);
    constexpr qint64 maxSize = 64 * 1024;
    try {
        if (const auto section = readProgramSection(device, QStringLiteral("fuzz"), ".tolvane_version", maxSize))
            Fuzz::check(section->size() <= maxSize && section->size() <= input.size(), "section within limits");
    } catch (const TolvaneError &) {
    }

    try {
        const VersionBlob blob(input, QStringLiteral("fuzz"));
        for (const VersionTranslation &t : blob.translations())
            (void)blob.stringValue(t.key(), u"ProductName");
        (void)blob.stringValue(u"040904E4", u"CompanyName");
    } catch (const TolvaneError &) {
    }

    const QString path = Fuzz::scratch() + QStringLiteral("/program");
    Fuzz::writeFile(path, input);
    TEXEVersionData read;
    try {
        GetEXEVersionData(path, read);
        (void)GetEXEFixedFileVersion(path);
    } catch (const TolvaneError &) {
    }
    return 0;
}
