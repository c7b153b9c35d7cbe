#pragma once

#include "app/DataFolder.h"

#include <QString>

// Values made once during start-up and only read afterwards.
struct ProcessValues {
    QString ProgramFile;   // full path of the running program
    QString ProgramFolder; // its folder, no trailing separator
    QString CompanyName;
    QString ProductName;
    QString AppName;       // CompanyName + " - " + ProductName
    QString AppVersion;    // "major.minor" of the file version
    QString DataFolder;    // ends with '/'
    QString LogFileName;   // DataFolder + ProductName + ".log"
    QString SettingsFileName; // DataFolder + "settings.ini"
};

// The names the program goes by when its version data cannot be read.
inline const QString KnownCompanyName = QStringLiteral("QUARNIX");
inline const QString KnownProductName = QStringLiteral("Tolvane");

// The program's file and folder alone, known before anything is read.
ProcessValues programValues(const QString &programFile);

// Every value, in start-up's order: names and version from the program's version
// data (without readable data the known names and version "0.0"), then the data
// folder (made when missing) and the files in it.
ProcessValues startupValues(const QString &programFile, const QString &roamingAppData,
                            const DataFolder::WritableProbe &folderWritable);
