#include "alert/AlertSound.h"

#include "alert/AlertSoundPlayer.h"
#include "core/TolvaneError.h"
#include "settings/SettingsKeys.h"

namespace {

// True when the player accepted the file; any error thrown by it counts as a failure.
bool tryPlay(AlertSoundPlayer *player, const QString &file)
{
    if (!player)
        return false;
    try {
        player->PlaySound2(file);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

AlertSoundChoice beepInstead(const AlertSoundOutputs &outputs)
{
    if (outputs.beep)
        outputs.beep();
    return AlertSoundChoice::Beep;
}

} // namespace

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

AlertSoundChoice playAlertSound(const QString &soundSetting, const AlertSoundOutputs &outputs)
{
    if (soundSetting == SettingsKeys::NoSound)
        return AlertSoundChoice::Silent;

    if (!trimBlanks(soundSetting).isEmpty()) {
        // The stored value goes to the player as it is: blanks may belong to the file name.
        if (tryPlay(outputs.mediaPlayer, soundSetting))
            return AlertSoundChoice::ChosenFile;
        return beepInstead(outputs);
    }

    if (tryPlay(outputs.defaultPlayer, outputs.defaultSoundFile))
        return AlertSoundChoice::DefaultFile;
    return beepInstead(outputs);
}
