/*
 * Holds the built-in English texts in one list, grouped by the part of the program that shows
 * them. Each entry is the key by which a language file line is found, so it has to equal the text
 * given to Translate character for character, with its colons, dots and quotes. A text used in
 * several places stands under one group only: "Cancel" and "Restart Application?" are listed with
 * the settings, though the language dialog shows them too.
 */
#include "i18n/Vocabulary.h"

// A new or reworded text in the program needs the same change here, or a completeness check will
// not notice that its translation is absent. Near twins are separate keys, because the closing
// brace is part of the match: a line starting with "{License...}" does not answer for "License".
const QStringList &translatableTexts()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The last entry is a single key: its two adjacent literals are joined, and the
    // blank at the end of the first separates the sentences.
    static const QStringList texts = {
        // Tray menu and status window
        QStringLiteral("Settings..."),
        QStringLiteral("Online Help"),
        QStringLiteral("Update Notifications"),
        QStringLiteral("Language..."),
        QStringLiteral("Send Feedback..."),
        QStringLiteral("About"),
        QStringLiteral("Exit"),
        QStringLiteral("Enable"),
        QStringLiteral("Reset Work Time"),
        QStringLiteral("Show Window"),
        QStringLiteral("Test Alert"),
        QStringLiteral("Next Rest:"),
        QStringLiteral("Idle Time:"),
        QStringLiteral("Stay on Top"),
        // Tray tooltip; %1 is a number of minutes, a time of day or the alert text
        QStringLiteral("Next break in %1 min"),
        QStringLiteral("Paused until %1"),
        QStringLiteral("Break waiting: %1"),
        QStringLiteral("Breaks off"),
        // Settings dialog
        QStringLiteral("Work Time:"),
        QStringLiteral("Show Idle Time:"),
        QStringLiteral("ScreenSnap:"),
        QStringLiteral("Tray Notifications:"),
        QStringLiteral("Sound:"),
        QStringLiteral("Alert Text:"),
        QStringLiteral("minutes"),
        QStringLiteral("Enabled"),
        QStringLiteral("Browse..."),
        QStringLiteral("Save"),
        QStringLiteral("Cancel"),
        QStringLiteral("\"Work Time\" resets if no keyboard or mouse event occurs for \"Idle Time\"."),
        QStringLiteral("Play"),
        QStringLiteral("No Sound"),
        QStringLiteral("Reset to Defaults"),
        QStringLiteral("LED Color (ON):"),
        QStringLiteral("LED Color (OFF):"),
        QStringLiteral("Start at Login:"),
        QStringLiteral("BREAK TIME!"),
        QStringLiteral("Restart Application?"),
        // Language dialog
        QStringLiteral("Language"),
        QStringLiteral("User Interface Language:"),
        QStringLiteral("Translated by:"),
        QStringLiteral("OK"),
        QStringLiteral("Contribute Translation"),
        // About box
        QStringLiteral("Info"),
        QStringLiteral("Credits..."),
        QStringLiteral("How to uninstall..."),
        QStringLiteral("License..."),
        QStringLiteral("License"),
        QStringLiteral("File not found!"),
        // Update check and popup
        QStringLiteral("IMPORTANT"),
        QStringLiteral("UPDATE AVAILABLE"),
        QStringLiteral("Click to download"),
        QStringLiteral("Close"),
        // Feedback dialog
        QStringLiteral("feedback"),
        QStringLiteral("We would really appreciate your feedback."),
        QStringLiteral("What did you like or dislike?"),
        QStringLiteral("Include my e-mail:"),
        QStringLiteral("Send"),
        QStringLiteral("I like it!"),
        QStringLiteral("I dislike it!"),
        QStringLiteral("Failure"),
        QStringLiteral("Invalid e-mail address!"),
        QStringLiteral("Success"),
        QStringLiteral("Your feedback is received."),
        QStringLiteral("Thank you!"),
        QStringLiteral("Something went wrong. Your feedback could not be delivered."),
        QStringLiteral("Please try again later."),
        // Desktops where activity cannot be seen
        QStringLiteral("Mouse and keyboard activity cannot be seen on this desktop. "
                       "The work time counts down without idle detection."),
    };
    return texts;
}
