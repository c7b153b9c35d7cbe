#include "alert/LazySoundPlayer.h"

#include "core/TolvaneError.h"

#include <QLibrary>

LazySoundPlayer::LazySoundPlayer(QString programFolder, LateSoundFailure lateFailure)
    : m_programFolder(std::move(programFolder)), m_lateFailure(lateFailure)
{
}

LazySoundPlayer::~LazySoundPlayer() = default;

void LazySoundPlayer::PlaySound2(const QString &musicFile)
{
    if (!m_player) {
        // Only the module beside the program is loaded, never one found elsewhere.
        QLibrary module(m_programFolder + u'/' + QString::fromLatin1(SoundModuleName));
        const auto create = reinterpret_cast<CreateSoundPlayer>(module.resolve(SoundModuleFactory));
        if (!create)
            throw TolvaneError(QStringLiteral("Sound is not available: %1").arg(module.errorString()));
        // The module stays loaded for the rest of the run: its player is in use.
        m_player.reset(create(m_lateFailure));
    }
    m_player->PlaySound2(musicFile);
}

bool LazySoundPlayer::isPlaying() const
{
    return m_player && m_player->isPlaying();
}

void LazySoundPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

void LazySoundPlayer::close()
{
    if (m_player)
        m_player->close();
}
