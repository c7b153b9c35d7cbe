#pragma once

#include <QObject>

#include <functional>

// Runs `handler` on the event loop (never inside the signal handler) each time the
// process is asked to end (SIGTERM, SIGINT, SIGHUP). Call once, after the
// application object exists.
void onTerminationSignals(std::function<void()> handler);

// Ends the event loop normally (QCoreApplication::quit) on those signals, so that
// output is flushed and the exit is clean.
void quitOnTerminationSignals();
