#include "platform/ToolkitEnvironment.h"

#include <QtGlobal>

ToolkitEnvironment::ToolkitEnvironment()
{
    // Shared-memory window buffers make every repaint wait for the X server's
    // answer, which wakes the program twice more each second the countdown runs;
    // for windows this small, sending the pixels costs less.
    setUnlessSet("QT_XCB_NO_MITSHM", "1");
}

void ToolkitEnvironment::setUnlessSet(const char *name, const QByteArray &value)
{
    if (qEnvironmentVariableIsSet(name))
        return;
    qputenv(name, value);
    m_set.append(name);
}

void ToolkitEnvironment::withdraw()
{
    for (const QByteArray &name : std::as_const(m_set))
        qunsetenv(name.constData());
    m_set.clear();
}
