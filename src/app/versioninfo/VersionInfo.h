#pragma once

#include "app/versioninfo/FixedFileVersion.h"

#include <QString>

// The strings of a program file's version data, each named after the string it holds.
struct TEXEVersionData {
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyright;
    QString LegalTrademarks;
    QString OriginalFileName;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString PrivateBuild;
    QString SpecialBuild;
};

// Fills Data from the string table of the first translation in the version data of
// FileName; a string the table lacks leaves its field as it was. Throws TolvaneError
// when the file cannot be read, is not a program file, carries no version data or no
// translation table, or the data is damaged; Data is then left as it was.
void GetEXEVersionData(const QString &FileName, TEXEVersionData &Data);

// The fixed file version of FileName's version data (5.7.0.0 for this program).
// Throws TolvaneError as GetEXEVersionData does.
FixedFileVersion GetEXEFixedFileVersion(const QString &FileName);
