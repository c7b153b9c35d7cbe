#include "alert/MediaSoundPlayer.h"

#include "core/TolvaneError.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

MediaSoundPlayer::MediaSoundPlayer(std::function<void(const QString &)> lateFailure, QObject *parent)
    : QObject(parent), m_lateFailure(std::move(lateFailure))
{
}

MediaSoundPlayer::~MediaSoundPlayer()
{
    // Stop before the back end goes, so no error signal reaches a half-destroyed object.
    if (m_player) {
        disconnect(m_player, nullptr, this, nullptr);
        m_player->stop();
    }
}

void MediaSoundPlayer::ensureBackend()
{
    if (m_player)
        return;
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString &text) {
                if (error != QMediaPlayer::NoError)
                    onError(text);
            });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        // Some back ends report a bad file only through the status, with no error signal.
        if (status == QMediaPlayer::InvalidMedia && !m_failed)
            onError(m_player->errorString());
        else if (status == QMediaPlayer::EndOfMedia)
            releaseBackend();
    });
}

void MediaSoundPlayer::releaseBackend()
{
    // A finished or stopped sound leaves nothing running: the media pipeline, its
    // threads and buffers go with the player, and the next sound makes a new one.
    if (!m_player)
        return;
    disconnect(m_player, nullptr, this, nullptr);
    m_player->stop();
    // Later, because this may run inside one of the player's own signals.
    m_player->deleteLater();
    m_output->deleteLater();
    m_player = nullptr;
    m_output = nullptr;
}

void MediaSoundPlayer::onError(const QString &errorText)
{
    if (m_failed)
        return;
    m_failed = true;
    releaseBackend();
    if (m_lateFailure)
        m_lateFailure(errorText);
}

void MediaSoundPlayer::PlaySound2(const QString &musicFile)
{
    const QFileInfo info(musicFile);
    if (musicFile.isEmpty() || !info.exists())
        throw TolvaneError(QStringLiteral("The sound file \"%1\" does not exist.").arg(musicFile));
    if (!info.isFile() || !info.isReadable())
        throw TolvaneError(QStringLiteral("The sound file \"%1\" cannot be read.").arg(musicFile));

    ensureBackend();
    // Opening anew closes the previous file, and a file played before starts again from 0.
    m_player->stop();
    m_player->setSource(QUrl());
    m_failed = false;
    m_player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    m_player->setPosition(0);
    m_player->play();
}

bool MediaSoundPlayer::isPlaying() const
{
    // Without a usable decoder the back end can claim to play a file it rejected.
    return m_player && !m_failed && m_player->playbackState() == QMediaPlayer::PlayingState
        && m_player->mediaStatus() != QMediaPlayer::InvalidMedia;
}

void MediaSoundPlayer::stop()
{
    releaseBackend();
}

void MediaSoundPlayer::close()
{
    releaseBackend();
    m_failed = false;
}

qint64 MediaSoundPlayer::position() const
{
    return m_player ? m_player->position() : 0;
}
