/*
 * Runs the sound field: each text change goes through corrected(), while the button methods
 * replace, clear or play what the field holds. The timer is only created here, so its owner must
 * connect and start it for the red colour to follow the file.
 */
#include "settings/SoundField.h"

#include "core/TolvaneError.h"
#include "settings/SettingsDialogLogic.h"
#include "settings/SettingsKeys.h"
#include "ui/Fonts.h"
#include "ui/ReadableColor.h"

#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace {

const QColor MissingFileRed(255, 0, 0);

} // namespace

SoundField::SoundField(QWidget &dialog, QLineEdit &edit, Actions actions)
    : QObject(&dialog), m_dialog(dialog), m_edit(edit), m_actions(std::move(actions))
{
    connect(&m_edit, &QLineEdit::textChanged, this, &SoundField::corrected);
    m_timer = new QTimer(this);
    m_timer->setInterval(250);
}

void SoundField::corrected()
{
    const QString corrected = SettingsDialog::soundFieldText(m_edit.text());
    // setText emits textChanged and so calls this again; the recursion ends because the corrected
    // text comes back unchanged.
    if (corrected != m_edit.text())
        m_edit.setText(corrected);
}

void SoundField::checkFileExists()
{
    const bool exists = SettingsDialog::soundFileExists(m_edit.text());
    setPaletteColor(&m_edit, QPalette::Base, exists ? m_dialog.palette().color(QPalette::Base) : MissingFileRed);
    // On the red, the theme's text colour may not read (white on red in a dark theme).
    setPaletteColor(&m_edit, QPalette::Text,
                    exists ? m_dialog.palette().color(QPalette::Text) : textOn(MissingFileRed));
}

void SoundField::noSound()
{
    // Clearing emits textChanged, and corrected() then fills in the no-sound text.
    m_edit.clear();
    if (m_actions.closePlayer)
        m_actions.closePlayer();
}

void SoundField::play()
{
    const QString file = m_edit.text();
    if (file == SettingsKeys::NoSound)
        return;
    try {
        // An empty callback throws into the handler below, so it ends in the beep like a failed
        // playback.
        if (!m_actions.playSound)
            throw TolvaneError(QStringLiteral("no player"));
        m_actions.playSound(file);
    } catch (const TolvaneError &) {
        // A missing or unplayable file is answered by the beep alone, as the alert does.
        if (m_actions.beep)
            m_actions.beep();
    }
}

void SoundField::browse(const QString &filterName)
{
    if (!m_actions.pickSoundFile)
        return;
    if (const std::optional<QString> file = m_actions.pickSoundFile(&m_dialog, filterName))
        m_edit.setText(*file);
}
