#include "platform/StartAtLogin.h"

#include <QDir>
#include <QSettings>

namespace {

const QString RunKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");

// A value under the user's Run key: Explorer starts each value's command at login.
class RunKeyStartAtLogin final : public StartAtLogin {
public:
    RunKeyStartAtLogin(const QString &appId, const QString &programFile) : m_value(appId), m_program(programFile) {}

    bool isEnabled() const override
    {
        QSettings run(RunKey, QSettings::NativeFormat);
        return run.contains(m_value);
    }

    bool setEnabled(bool on) override
    {
        QSettings run(RunKey, QSettings::NativeFormat);
        if (on) {
            // Quoted: a path with spaces would otherwise start another program.
            run.setValue(m_value, QString(u'"' + QDir::toNativeSeparators(m_program) + u'"'));
        } else {
            run.remove(m_value);
        }
        run.sync();
        return run.status() == QSettings::NoError && run.contains(m_value) == on;
    }

    QString location() const override { return RunKey + u'\\' + m_value; }

private:
    QString m_value;
    QString m_program;
};

} // namespace

std::unique_ptr<StartAtLogin> createStartAtLogin(const QString &appId, const QString &, const QString &programFile)
{
    return std::make_unique<RunKeyStartAtLogin>(appId, programFile);
}
