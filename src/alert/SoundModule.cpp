/*
 * Exports the factory that LazySoundPlayer resolves by name; the caller owns the returned player.
 */
#include "alert/MediaSoundPlayer.h"
#include "alert/SoundModule.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT AlertSoundPlayer *tolvaneCreateSoundPlayer(LateSoundFailure lateFailure)
{
    return new MediaSoundPlayer([lateFailure](const QString &) {
        if (lateFailure)
            lateFailure();
    });
}
