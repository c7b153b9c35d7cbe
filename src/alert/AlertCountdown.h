#pragma once

#include <QString>
#include <QtGlobal>

// One step of the alert window's button countdown, decided by the button's caption.
struct CountdownStep {
    QString caption;          // the caption after this step
    bool startSound = false;  // the first step starts the alert sound
    bool enableButton = false; // the last step makes the button usable
};

inline constexpr QStringView StartWorkingText = u"Start Working";

// "5" -> "4" (sound) -> "3" -> "2" -> "1" -> "Start Working" (enabled); anything else stays.
CountdownStep nextCountdownStep(const QString &caption);

// The break's elapsed time as "hh:mm:ss" once it is above nine seconds, else empty.
// Hours start again from 00 after a full day.
QString elapsedText(qint64 seconds);
