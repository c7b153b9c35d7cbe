// On Windows the version data is the program file's VERSIONINFO resource. The
// system reads it (GetFileVersionInfoW); this file turns what it reads into the
// layout the shared version-data reader parses, so one reader serves every OS.
#include "platform/VersionBlobFormat.h"
#include "core/TolvaneError.h"
#include "platform/ProgramSection.h"
#include "platform/windows/WinText.h"

#include <QDir>
#include <QIODevice>

#include <vector>

namespace {

using namespace VersionBlobFormat;

// Collects bytes at run time for the shared writer.
struct ByteSink {
    std::string bytes;
    void put(std::uint8_t b) { bytes.push_back(static_cast<char>(b)); }
};

// Runs parallel to blobNames: an index must mean the same string in both, since one list is used
// to query and the other to write.
const wchar_t *const stringNames[] = {
    L"CompanyName",    L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright", L"LegalTrademarks",
    L"OriginalFilename", L"ProductName",   L"ProductVersion", L"Comments",  L"PrivateBuild",   L"SpecialBuild",
};

// The shared reader's names; Windows spells one of them "OriginalFilename".
const char *const blobNames[] = {
    "CompanyName",      "FileDescription", "FileVersion",    "InternalName", "LegalCopyright", "LegalTrademarks",
    "OriginalFileName", "ProductName",     "ProductVersion", "Comments",     "PrivateBuild",   "SpecialBuild",
};

// Builds the key of a string table as the resource spells it: language 0x0409 and code page 0x04B0
// give "040904B0".
std::string hex8(std::uint16_t language, std::uint16_t codePage)
{
    char text[9] = {};
    std::snprintf(text, sizeof text, "%04X%04X", unsigned(language), unsigned(codePage));
    return text;
}

} // namespace

// Gives nullopt when the file has no such section and throws TolvaneError when the file or its
// version data cannot be read. The device stays unused, because the system opens the file by name.
std::optional<QByteArray> readProgramSection(QIODevice &, const QString &fileName, QByteArrayView sectionName,
                                             qint64 maxSize)
{
    // The resource holds the version data only.
    if (std::string_view(sectionName.data(), size_t(sectionName.size())) != VersionBlobFormat::sectionName)
        return std::nullopt;
    const std::wstring path = WinText::wide(QDir::toNativeSeparators(fileName));
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) {
        // Fetched at once, before another call can overwrite it.
        const DWORD error = GetLastError();
        // No resource at all is "no such section"; anything else is an unreadable file.
        if (error == ERROR_RESOURCE_DATA_NOT_FOUND || error == ERROR_RESOURCE_TYPE_NOT_FOUND
            || error == ERROR_RESOURCE_NAME_NOT_FOUND || error == ERROR_RESOURCE_LANG_NOT_FOUND)
            return std::nullopt;
        throw TolvaneError(QStringLiteral("%1 is not a program file: %2").arg(fileName, WinText::errorText(error)));
    }
    // Checked before the buffer is allocated, so the limit bounds the memory too.
    if (qint64(size) > maxSize)
        throw TolvaneError(QStringLiteral("The version data of %1 is too large").arg(fileName));
    std::vector<unsigned char> data(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data()))
        throw TolvaneError(QStringLiteral("Cannot read the version data of %1: %2")
                               .arg(fileName, WinText::errorText(GetLastError())));

    void *value = nullptr;
    UINT length = 0;
    // The path "\\" names the fixed block. VerQueryValueW returns pointers into data, so data must
    // outlive every use of value.
    if (!VerQueryValueW(data.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(value);
    // Each DWORD packs two parts, the high word first: MS 0x00010002 and LS 0x00030004 make
    // 1.2.3.4.
    const FourPart fileVersion{std::uint16_t(HIWORD(fixed->dwFileVersionMS)), std::uint16_t(LOWORD(fixed->dwFileVersionMS)),
                               std::uint16_t(HIWORD(fixed->dwFileVersionLS)), std::uint16_t(LOWORD(fixed->dwFileVersionLS))};
    const FourPart productVersion{
        std::uint16_t(HIWORD(fixed->dwProductVersionMS)), std::uint16_t(LOWORD(fixed->dwProductVersionMS)),
        std::uint16_t(HIWORD(fixed->dwProductVersionLS)), std::uint16_t(LOWORD(fixed->dwProductVersionLS))};
    const auto fixedBytes = fixedInfo(fileVersion, productVersion);

    // Without a translation list no string is looked up, and the result carries the two fixed
    // versions with an empty string table list.
    std::vector<Translation> translations;
    if (VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length)) {
        const auto *pairs = static_cast<const WORD *>(value);
        // The length is in bytes here and a pair takes two words: 8 bytes are 4 words, so i runs
        // over 0 and 2. A single word left at the end is skipped.
        for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2)
            translations.push_back({pairs[i], pairs[i + 1]});
    }
    std::string translationBytes;
    // All pairs go into one value, one after the other, language before code page as in the
    // resource.
    for (const Translation &t : translations) {
        ByteSink sink;
        putU16(sink, t.language);
        putU16(sink, t.codePage);
        translationBytes += sink.bytes;
    }

    // Every node's text lives here until the tree is written.
    std::vector<std::string> keys;
    std::vector<std::string> texts;
    std::vector<std::vector<Node>> tableStrings;
    // Both lists are reserved at their largest size, because nodes refer to the strings in them:
    // growing would move the strings and leave earlier nodes pointing at the old place. Two
    // translations need at most 2 keys and 2 * 12 = 24 texts.
    keys.reserve(translations.size());
    texts.reserve(translations.size() * std::size(stringNames));
    for (const Translation &t : translations) {
        keys.push_back(hex8(t.language, t.codePage));
        std::vector<Node> strings;
        for (size_t i = 0; i < std::size(stringNames); ++i) {
            // For example \StringFileInfo\040904B0\CompanyName.
            const std::wstring query = L"\\StringFileInfo\\" + QString::fromStdString(keys.back()).toStdWString()
                                     + L"\\" + stringNames[i];
            // A string the resource lacks gets no node at all, rather than an empty one.
            if (!VerQueryValueW(data.data(), query.c_str(), &value, &length) || !value)
                continue;
            // For strings the length counts characters, not bytes as for the translation list.
            const auto *text = static_cast<const wchar_t *>(value);
            // The length counts the terminating zero where the writer included it.
            int n = int(length);
            while (n > 0 && text[n - 1] == 0)
                --n;
            // Converts from UTF-16 to UTF-8.
            texts.push_back(QString::fromWCharArray(text, n).toStdString());
            strings.push_back({blobNames[i], NodeType::Text, texts.back()});
        }
        // Pushed even when no string was found, so that keys and tableStrings keep the same
        // indexes.
        tableStrings.push_back(std::move(strings));
    }
    std::vector<Node> tables;
    // Built only now that tableStrings has stopped growing, as each table points at the nodes in
    // its entry.
    for (size_t i = 0; i < keys.size(); ++i)
        tables.push_back({keys[i], NodeType::Binary, {}, tableStrings[i].data(), tableStrings[i].size()});

    const Node translationNode{translationKey, NodeType::Binary, translationBytes};
    const Node children[] = {
        {stringFileInfoKey, NodeType::Binary, {}, tables.data(), tables.size()},
        {varFileInfoKey, NodeType::Binary, {}, &translationNode, 1},
    };
    // The tree is made of pointers to the locals above, so it must be written before the function
    // returns.
    const Node root{rootKey, NodeType::Binary, view(fixedBytes), children, std::size(children)};
    ByteSink sink;
    writeNode(root, sink);
    return QByteArray(sink.bytes.data(), qsizetype(sink.bytes.size()));
}
