#pragma once

#include <QObject>

// Ends the event loop normally (QCoreApplication::quit) when the process is asked to
// end (SIGTERM, SIGINT, SIGHUP), so that output is flushed and the exit is clean.
// Call once, after the application object exists.
void quitOnTerminationSignals();
