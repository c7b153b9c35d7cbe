#pragma once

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
