#include "platform/ToolkitEnvironment.h"

#include <QLoggingCategory>
#include <QtGlobal>

ToolkitEnvironment::ToolkitEnvironment()
{
    // Shared-memory window buffers make every repaint wait for the X server's
    // answer, which wakes the program twice more each second the countdown runs;
    // for windows this small, sending the pixels costs less.
    setUnlessSet("QT_XCB_NO_MITSHM", "1");
    // On native Wayland, Qt's EGL buffer integration loads the whole graphics
    // stack (some 50 MiB) for windows that are painted in memory anyway; a name
    // that matches no integration leaves Qt with shared-memory buffers.
    setUnlessSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
}

void ToolkitEnvironment::setUnlessSet(const char *name, const QByteArray &value)
{
    if (qEnvironmentVariableIsSet(name))
        return;
    qputenv(name, value);
    m_set.append(name);
}

void ToolkitEnvironment::withdraw(const std::function<void()> &askDisplay)
{
    // The integration named on purpose to match none would be reported as missing.
    const bool quiet = m_set.contains("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION");
    if (quiet)
        QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.wayland.warning=false"));
    askDisplay();
    if (quiet)
        QLoggingCategory::setFilterRules(QString());
    for (const QByteArray &name : std::as_const(m_set))
        qunsetenv(name.constData());
    m_set.clear();
}
