#pragma once

#include "alert/AlertSoundPlayer.h"
#include "core/TolvaneError.h"

#include <QStringList>

// Records what was played; refuses the files listed in failing, or every file once
// failAll is set, the way the real player refuses a missing file.
class FakeSoundPlayer final : public AlertSoundPlayer {
public:
    void PlaySound2(const QString &musicFile) override
    {
        if (failAll || failing.contains(musicFile))
            throw TolvaneError(QStringLiteral("cannot play ") + musicFile);
        played.append(musicFile);
        playing = true;
    }
    bool isPlaying() const override { return playing; }
    void stop() override
    {
        ++stops;
        playing = false;
    }
    void close() override { playing = false; }

    QStringList played;
    QStringList failing;
    bool failAll = false;
    bool playing = false;
    int stops = 0;
};
