#pragma once

#include "alert/AlertSoundPlayer.h"

#include <QObject>

#include <functional>

class QAudioOutput;
class QMediaPlayer;

// AlertSoundPlayer on Qt Multimedia. The player and its audio output are made at each
// PlaySound2 and freed when the sound ends or is stopped, because the media back end
// costs memory and wakeups an idle program should not carry. Missing or unreadable files are refused at once; a format the back
// end cannot play only shows up later, asynchronously, and is reported to lateFailure.
class MediaSoundPlayer final : public QObject, public AlertSoundPlayer {
    Q_OBJECT

public:
    explicit MediaSoundPlayer(std::function<void(const QString &error)> lateFailure = {},
                              QObject *parent = nullptr);
    ~MediaSoundPlayer() override;

    void PlaySound2(const QString &musicFile) override;
    bool isPlaying() const override;
    void stop() override;
    void close() override;

    // Where the opened file is, in milliseconds; 0 with nothing opened.
    qint64 position() const;
    bool hasBackend() const { return m_player != nullptr; }

private:
    void ensureBackend();
    void releaseBackend();
    void onError(const QString &errorText);

    std::function<void(const QString &)> m_lateFailure;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    bool m_failed = false; // the opened file turned out unplayable
};
