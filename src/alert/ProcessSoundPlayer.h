#pragma once

#include "alert/AlertSoundPlayer.h"

#include <QObject>

#include <functional>

class QProcess;

// The program beside this one that plays a sound file to its end and exits.
inline constexpr const char *SoundHelperName = "tolvane-sound";

// AlertSoundPlayer that plays each sound in its own helper process. The media
// framework loads only into that process, so the program never maps it, and a
// failure inside it (missing plugins, a broken file, no sound server, a crash)
// costs one sound, never the program. Nothing here waits for the helper:
// playing, stopping and the end are all reported through the event loop.
class ProcessSoundPlayer final : public QObject, public AlertSoundPlayer {
    Q_OBJECT

public:
    // helperProgram must be an absolute path; lateFailure is called when a sound
    // that was started cannot be played to its end (the helper fails to start,
    // crashes or exits non-zero), but not when it was stopped or replaced.
    ProcessSoundPlayer(QString helperProgram, std::function<void()> lateFailure, QObject *parent = nullptr);
    ~ProcessSoundPlayer() override;

    // Refuses at once a file or helper that is missing; otherwise starts the helper
    // and returns. A sound still playing is ended first.
    void PlaySound2(const QString &musicFile) override;
    bool isPlaying() const override;
    void stop() override;
    void close() override;

private:
    void endCurrent();
    void onFinished(QProcess *helper, bool failed);

    QString m_helperProgram;
    std::function<void()> m_lateFailure;
    QProcess *m_current = nullptr;
};
