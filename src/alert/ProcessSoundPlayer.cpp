#include "alert/ProcessSoundPlayer.h"

#include "core/TolvaneError.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <utility>

ProcessSoundPlayer::ProcessSoundPlayer(QString helperProgram, std::function<void()> lateFailure, QObject *parent)
    : QObject(parent), m_helperProgram(std::move(helperProgram)), m_lateFailure(std::move(lateFailure))
{
}

ProcessSoundPlayer::~ProcessSoundPlayer()
{
    // Helpers still running (a sound playing when the program ends, or one just
    // killed) are ended here: the sound goes with the program.
    for (QProcess *helper : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        disconnect(helper, nullptr, this, nullptr);
        if (helper->state() != QProcess::NotRunning) {
            helper->kill();
            // Only reaps the killed process; SIGKILL leaves it nothing to finish.
            helper->waitForFinished(1000);
        }
    }
}

void ProcessSoundPlayer::PlaySound2(const QString &musicFile)
{
    const QFileInfo info(musicFile);
    if (musicFile.isEmpty() || !info.exists())
        throw TolvaneError(QStringLiteral("The sound file \"%1\" does not exist."), {musicFile});
    if (!info.isFile() || !info.isReadable())
        throw TolvaneError(QStringLiteral("The sound file \"%1\" cannot be read."), {musicFile});
    // Only the helper beside the program: a relative name would run whatever the
    // current folder or the search path holds under that name.
    const QFileInfo helperInfo(m_helperProgram);
    if (!QDir::isAbsolutePath(m_helperProgram) || !helperInfo.isFile() || !helperInfo.isExecutable())
        throw TolvaneError(QStringLiteral("The sound player \"%1\" is missing."), {m_helperProgram});

    endCurrent();
    auto *helper = new QProcess(this);
    helper->setProgram(m_helperProgram);
    // An absolute path, so a file name that begins with "-" is never read as an option.
    helper->setArguments({info.absoluteFilePath()});
    helper->setStandardInputFile(QProcess::nullDevice());
    helper->setStandardOutputFile(QProcess::nullDevice());
    helper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(helper, &QProcess::finished, this, [this, helper](int exitCode, QProcess::ExitStatus status) {
        onFinished(helper, status != QProcess::NormalExit || exitCode != 0);
    });
    connect(helper, &QProcess::errorOccurred, this, [this, helper](QProcess::ProcessError error) {
        // Any other error is followed by finished.
        if (error == QProcess::FailedToStart)
            onFinished(helper, true);
    });
    m_current = helper;
    helper->start();
}

void ProcessSoundPlayer::onFinished(QProcess *helper, bool failed)
{
    helper->deleteLater();
    if (helper != m_current)
        return;
    m_current = nullptr;
    if (failed && m_lateFailure)
        m_lateFailure();
}

void ProcessSoundPlayer::endCurrent()
{
    QProcess *helper = std::exchange(m_current, nullptr);
    if (!helper)
        return;
    // Ended on purpose: its end is no failure. The object goes once the process is
    // reaped, through the event loop, so nothing here waits for it.
    if (helper->state() == QProcess::NotRunning)
        helper->deleteLater();
    else
        helper->kill();
}

bool ProcessSoundPlayer::isPlaying() const
{
    return m_current != nullptr;
}

void ProcessSoundPlayer::stop()
{
    endCurrent();
}

void ProcessSoundPlayer::close()
{
    endCurrent();
}
