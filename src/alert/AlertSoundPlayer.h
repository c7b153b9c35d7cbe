#pragma once

#include <QString>

// A player that holds at most one opened sound file. PlaySound2 throws TolvaneError
// when the file cannot be played; it returns at once and does not wait for the end.
class AlertSoundPlayer {
public:
    virtual ~AlertSoundPlayer() = default;

    // Opens musicFile (closing any file opened before) and plays it from the start to its end.
    virtual void PlaySound2(const QString &musicFile) = 0;
    virtual bool isPlaying() const = 0;
    virtual void stop() = 0;
    // Stops and releases the opened file.
    virtual void close() = 0;
};
