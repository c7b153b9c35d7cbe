/*
 * Fills the start-up values in dependency order: program paths, then names and version, then the
 * data folder built from those names, then the file names inside it. A failure to read version
 * data is logged as a warning and replaced by defaults, so it does not stop start-up.
 */
#include "app/ProcessValues.h"

#include "app/versioninfo/VersionInfo.h"
#include "core/TolvaneError.h"

#include <QFileInfo>

ProcessValues programValues(const QString &programFile)
{
    ProcessValues values;
    values.ProgramFile = programFile;
    values.ProgramFolder = QFileInfo(programFile).absolutePath();
    return values;
}

ProcessValues startupValues(const QString &programFile, const QString &roamingAppData,
                            const DataFolder::WritableProbe &folderWritable)
{
    ProcessValues values = programValues(programFile);
    // Without readable version data the program still runs under its known names;
    // only the numbers shown as its version are then unknown.
    TEXEVersionData data;
    // The names are read before the version, so if only the second call throws, the names already
    // in data are kept; if the first throws, AppVersion stays empty and gets its default below.
    try {
        GetEXEVersionData(programFile, data);
        values.AppVersion = GetEXEFixedFileVersion(programFile).majorMinor();
    } catch (const TolvaneError &error) {
        qWarning("%s: %s", qPrintable(KnownProductName), qPrintable(error.message()));
    }
    // Each name falls back on its own, so version data lacking just one still supplies the other.
    values.CompanyName = data.CompanyName.isEmpty() ? KnownCompanyName : data.CompanyName;
    values.ProductName = data.ProductName.isEmpty() ? KnownProductName : data.ProductName;
    if (values.AppVersion.isEmpty())
        values.AppVersion = QStringLiteral("0.0");
    values.AppName = values.CompanyName + QStringLiteral(" - ") + values.ProductName;

    values.DataFolder = DataFolder::choose(values.ProgramFolder, roamingAppData, values.CompanyName,
                                           values.ProductName, folderWritable);
    // Plain joining works because the chosen folder ends in '/'.
    values.LogFileName = values.DataFolder + values.ProductName + QStringLiteral(".log");
    values.SettingsFileName = values.DataFolder + QStringLiteral("settings.ini");
    return values;
}
