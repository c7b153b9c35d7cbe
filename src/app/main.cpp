#include "app/DataFolder.h"
#include "app/EventLog.h"
#include "platform/Folders.h"
#include "platform/InstanceLock.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // A second copy ends here, quietly: nothing shown, the running one untouched.
    const auto lock = acquireInstanceLock(QStringLiteral("QUARNIX_Tolvane"));
    if (!lock)
        return 0;
    QApplication app(argc, argv);
    const QString folder = DataFolder::choose(Folders::programFolder(), Folders::roamingAppData(),
        QStringLiteral("QUARNIX"), QStringLiteral("Tolvane"),
        [](const QString &f) { return Folders::probeWritable(f, QStringLiteral("chk.tmp")); });
    EventLog log(folder + QStringLiteral("Tolvane.log"));
    log.load();
    log.AddLogLine(QStringLiteral("Software started."));
    return app.exec();
}
