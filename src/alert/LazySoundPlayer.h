#pragma once

#include "alert/AlertSoundPlayer.h"
#include "alert/SoundModule.h"

#include <QString>
#include <memory>

// An AlertSoundPlayer that loads the sound module beside the program on its first
// PlaySound2 and hands everything to the player made there. Until then it plays
// nothing and costs nothing; a module that cannot be loaded makes PlaySound2 fail,
// which the alert answers with the default beep.
class LazySoundPlayer final : public AlertSoundPlayer {
public:
    LazySoundPlayer(QString programFolder, LateSoundFailure lateFailure);
    ~LazySoundPlayer() override;

    void PlaySound2(const QString &musicFile) override;
    bool isPlaying() const override;
    void stop() override;
    void close() override;

private:
    QString m_programFolder;
    LateSoundFailure m_lateFailure = nullptr;
    std::unique_ptr<AlertSoundPlayer> m_player;
};
