/*
 * Wires a break alert to the rest of the program and keeps track of the one it opened last.
 * Opening an alert fills a set of callbacks over the settings, the engine and the sound players,
 * hands them to the window and returns. From then on the window calls back, and its end reaches
 * the engine as postponed, dismissed or back to work. The window is held by a QPointer, so code
 * that runs after it is gone sees null.
 */
#include "app/ui/AlertLauncher.h"

#include "alert/AlertCover.h"
#include "alert/AlertServices.h"
#include "alert/AlertSoundPlayer.h"
#include "alert/ProcessSoundPlayer.h"
#include "alert/TForm4.h"
#include "engine/BreakControl.h"
#include "engine/BreakSnapshot.h"
#include "platform/WindowFunctions.h"
#include "settings/Settings.h"
#include "status/TForm2.h"
#include "ui/WorkScreen.h"

#include <QApplication>
#include <QLabel>
#include <QRandomGenerator>

namespace {

// Both players start the sound helper beside the program; a sound it cannot play
// to its end becomes the default beep.
std::unique_ptr<AlertSoundPlayer> makeSoundPlayer(const QString &programFolder)
{
    return std::make_unique<ProcessSoundPlayer>(programFolder + u'/' + QLatin1String(SoundHelperName),
                                                [] { QApplication::beep(); });
}

} // namespace

AlertLauncher::AlertLauncher(Parts parts)
    : m_parts(std::move(parts)),
      m_ideas([](int bound) { return int(QRandomGenerator::global()->bounded(bound)); })
{
}

AlertLauncher::~AlertLauncher()
{
    // Nobody is told any more: those who would hear of it go with this.
    delete m_form.data();
}

AlertSoundPlayer &AlertLauncher::mediaPlayer()
{
    if (!m_mediaPlayer)
        m_mediaPlayer = makeSoundPlayer(m_parts.programFolder);
    return *m_mediaPlayer;
}

AlertSoundPlayer &AlertLauncher::defaultSoundPlayer()
{
    if (!m_defaultPlayer)
        m_defaultPlayer = makeSoundPlayer(m_parts.programFolder);
    return *m_defaultPlayer;
}

void AlertLauncher::PlaySound2(const QString &musicFile)
{
    mediaPlayer().PlaySound2(musicFile);
}

void AlertLauncher::closeMediaPlayer()
{
    // Tests the pointer rather than calling mediaPlayer(), which would create a player only to
    // close it.
    if (m_mediaPlayer)
        m_mediaPlayer->close();
}

void AlertLauncher::openAlert(const AlertRequest &request)
{
    IniFile &settings = m_parts.settings;
    AlertServices services;
    // Text and sound are read from the settings at each call, so a change made while the alert is
    // open counts from the next call on.
    services.alertText = [&settings] { return Settings::alertText(settings); };
    services.soundSetting = [&settings] { return Settings::soundText(settings); };
    // Decided once per alert: with ideas switched off the callback stays empty.
    if (Settings::breakIdeas(settings))
        services.breakIdea = [this] { return m_ideas.next(); };
    services.addLogLine = m_parts.addLogLine;
    services.translate = m_parts.translate;
    services.sound.mediaPlayer = &mediaPlayer();
    services.sound.defaultPlayer = &defaultSoundPlayer();
    services.sound.defaultSoundFile = m_parts.programFolder + QStringLiteral("/break.wav");
    services.sound.beep = [] { QApplication::beep(); };
    services.bringStatusWindowForward = [this] { m_parts.window.bringToFront(); };
    const Settings::AlertScreen where = Settings::alertScreen(settings);
    // All counts as following the pointer too: the alert itself opens on the pointer's monitor,
    // and coverOtherMonitors passes the same choice to find the rest.
    const bool followPointer = where != Settings::AlertScreen::Primary;
    services.workArea = [followPointer] { return WorkScreen::workArea(followPointer); };
    services.allowMoveOnly = allowMoveOnly;
    services.alertClosed = [this] {
        // A null m_form counts as not dismissed, and the engine is then told StartWorking.
        const bool dismissed = m_form && m_form->isDismissed();
        m_parts.engine.alertEnded(dismissed ? AlertEnd::DismissedThenClosed : AlertEnd::StartWorking);
    };
    services.startWorking = m_parts.startWorking;
    services.typing = m_parts.typing;
    if (request.offerPostpone)
        services.alertPostponed = [this] { m_parts.engine.alertEnded(AlertEnd::Postponed); };
    m_form = TForm4::showAlert(services);
    if (where == Settings::AlertScreen::All)
        coverOtherMonitors();
}

QRect AlertLauncher::workArea() const
{
    return WorkScreen::workArea(Settings::alertScreen(m_parts.settings) != Settings::AlertScreen::Primary);
}

void AlertLauncher::coverOtherMonitors()
{
    // The idea label may be missing, and then the covers get an empty idea.
    const QString idea = m_form->Label3 ? m_form->Label3->text() : QString();
    for (const QRect &area : WorkScreen::otherWorkAreas(true)) {
        // Owned by the alert, so they go with it at the latest.
        auto *cover = new AlertCover(m_form->Label1->text(), idea, area, m_form);
        // Either signal removes the cover, whichever comes first; a second deleteLater on the same
        // object does no harm.
        QObject::connect(m_form, &TForm4::dismissed, cover, &QObject::deleteLater);
        QObject::connect(m_form, &QDialog::finished, cover, &QObject::deleteLater);
        cover->show();
    }
}

void AlertLauncher::closeAlert()
{
    if (m_form)
        m_form->endNow();
}
