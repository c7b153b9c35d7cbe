#pragma once

#include "core/Translator.h"
#include "platform/RemoteControl.h"

#include <QDateTime>
#include <QString>

// How the command line prints the running program's state.
namespace StatusText {

// Seconds to the next break at `now`: counted from the announced time while the
// countdown runs, else the countdown where it stands.
qint64 secondsLeft(const ControlStatus &status, const QDateTime &now);

// A few "name: value" lines for people, in translate's language (the state word as
// scripts read it).
QString plain(const ControlStatus &status, const QDateTime &now, const Translator &translate = {});
// One line of JSON with every property.
QString json(const ControlStatus &status, const QDateTime &now);
// One line of JSON as status bars read it: text, tooltip, class, percentage. The
// tooltip, which people read, is in translate's language.
QString barLine(const ControlStatus &status, const QDateTime &now, const Translator &translate = {});
// The line --follow prints while Tolvane is not running.
QString barLineNotRunning(const Translator &translate = {});

} // namespace StatusText
