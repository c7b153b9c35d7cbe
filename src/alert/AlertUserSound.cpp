/*
 * Reads the setting at the moment of playing and stops only the media player.
 */
#include "alert/AlertUserSound.h"

#include "alert/AlertSoundPlayer.h"
#include "alert/IgnoringErrors.h"

void AlertUserSound::start()
{
    // Stays empty if reading throws, which playAlertSound() answers with the default file.
    QString sound;
    if (m_setting)
        ignoringErrors([&] { sound = m_setting(); });
    playAlertSound(sound, m_outputs);
}

void AlertUserSound::stopUserSound()
{
    if (AlertSoundPlayer *player = m_outputs.mediaPlayer)
        ignoringErrors([&] {
            if (player->isPlaying())
                player->stop();
        });
}
