#include "platform/InstanceLock.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const auto lock = acquireInstanceLock(QStringLiteral("QUARNIX_Tolvane"));
    if (!lock)
        return 0;
    QApplication app(argc, argv);
    return 0;
}
