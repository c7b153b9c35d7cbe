#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

// Settings for Qt's platform plugins that suit a program of a few small windows,
// in force only while the application object is made: programs started from this
// one later (a browser, the helpers) get the user's own environment. A variable the
// user has set is left as it is.
class ToolkitEnvironment {
public:
    ToolkitEnvironment();
    // Call once the application object exists: askDisplay asks Qt what the display
    // can do (some settings are read only then); then what the constructor set is
    // taken back.
    void withdraw(const std::function<void()> &askDisplay);

private:
    void setUnlessSet(const char *name, const QByteArray &value);

    QList<QByteArray> m_set;
};
