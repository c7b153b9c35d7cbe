#include "platform/Folders.h"
#include "platform/StartAtLogin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace {

bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// A value of the desktop-entry "string" type: backslash is the escape character.
QString escapeString(QString value)
{
    return value.replace(u'\\', QStringLiteral("\\\\"));
}

// The program as the single, always quoted argument of Exec: inside the quotes ",
// `, $ and \ take a backslash, % is doubled (it starts field codes), and the whole
// value is then a string, so each backslash is doubled again. A path can then
// never become a second argument or a field code. Control characters have no
// safe form and are refused.
std::optional<QString> execLine(const QString &program)
{
    if (hasControlCharacter(program))
        return std::nullopt;
    QString quoted;
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    return escapeString(u'"' + quoted + u'"');
}

class XdgStartAtLogin final : public StartAtLogin {
public:
    XdgStartAtLogin(const QString &appId, const QString &name, const QString &programFile)
        : m_name(name), m_program(programFile)
    {
        const QString config = Folders::roamingAppData();
        if (!config.isEmpty())
            m_file = config + QStringLiteral("/autostart/") + appId + QStringLiteral(".desktop");
        m_icon = appId;
    }

    bool isEnabled() const override { return !m_file.isEmpty() && QFileInfo::exists(m_file); }

    bool setEnabled(bool on) override
    {
        if (m_file.isEmpty())
            return false;
        if (!on)
            return !QFileInfo::exists(m_file) || QFile::remove(m_file);
        const auto exec = execLine(m_program);
        if (!exec || hasControlCharacter(m_name))
            return false;
        if (!QDir().mkpath(QFileInfo(m_file).absolutePath()))
            return false;
        const QString entry = QStringLiteral("[Desktop Entry]\n"
                                             "Type=Application\n"
                                             "Name=%1\n"
                                             "Exec=%2\n"
                                             "TryExec=%3\n"
                                             "Icon=%4\n"
                                             "Terminal=false\n"
                                             "X-GNOME-Autostart-enabled=true\n")
                                  .arg(escapeString(m_name), *exec, escapeString(m_program), m_icon);
        // Written whole or not at all: a half entry could start something else.
        QSaveFile file(m_file);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(entry.toUtf8());
        return file.commit();
    }

    QString location() const override { return m_file; }

private:
    QString m_name;
    QString m_program;
    QString m_icon;
    QString m_file;
};

} // namespace

std::unique_ptr<StartAtLogin> createStartAtLogin(const QString &appId, const QString &name,
                                                 const QString &programFile)
{
    return std::make_unique<XdgStartAtLogin>(appId, name, programFile);
}
