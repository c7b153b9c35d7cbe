/*
 * Holds the table of English texts shown by the program, with a note for translators beside each
 * one, and derives two things from it: a flat list of language-file keys and the text of a
 * language file still to be filled in. Both walk the table in its written order and form a key in
 * the same way, from the text alone or from context and text, so list and template agree. The
 * table and the key list are built once, at first use, and handed out by reference; the template
 * is put together anew at each call. Three keys about the language itself are in the template but
 * not in the key list.
 */
#include "i18n/Vocabulary.h"

#include "i18n/LanguageFiles.h"
#include "i18n/PluralRule.h"

// The table's sections, built at the first call and shared by later ones. The English text is also
// the key its translation is filed under, so it has to match, letter for letter, what the code
// asks for: the language dialog passes "User Interface Language:", colon included, to its
// translate service. Rewording a text here alone leaves the template offering a key the dialog
// does not use. Rewording it in both places still parts it from the lines that finished language
// files hold under the old key.
const QList<VocabularySection> &vocabulary()
{
    // An entry is the text, its note and, for a text that counts something, the English plural.
    // Five entries have that third value, the five whose text contains %n. "Next break in %n min"
    // repeats the same words there, because another language may need different forms where
    // English does not. Texts that differ in one mark are separate entries: "Active time:" is a
    // caption, "Active time" a chart legend. A text used in two places stands once, with both uses
    // in its note, as "Idle Time:" does, since a second entry would repeat the key.
    static const QList<VocabularySection> sections = {
        {QStringLiteral("Tray menu and status window"),
         {
             {QStringLiteral("Settings..."), QStringLiteral("Tray menu: opens the settings dialog.")},
             {QStringLiteral("Online Help"), QStringLiteral("Tray menu: opens the help page in the web browser.")},
             {QStringLiteral("Update Notifications"),
              QStringLiteral("Tray menu: a check item that turns the new-version notices on or off.")},
             {QStringLiteral("Language..."), QStringLiteral("Tray menu: opens the language dialog.")},
             {QStringLiteral("Send Feedback..."), QStringLiteral("Tray menu: opens the feedback dialog.")},
             {QStringLiteral("About"), QStringLiteral("Tray menu: opens the about box.")},
             {QStringLiteral("Exit"), QStringLiteral("Tray menu: ends the program.")},
             {QStringLiteral("Enable"),
              QStringLiteral("Tray menu: a check item; when off, no break reminders come.")},
             {QStringLiteral("Pause for"),
              QStringLiteral("Tray menu: a submenu whose items say for how long the reminders pause "
                             "(\"30 Minutes\", \"1 Hour\", ...).")},
             {QStringLiteral("30 Minutes"), QStringLiteral("Tray menu, in \"Pause for\".")},
             {QStringLiteral("1 Hour"), QStringLiteral("Tray menu, in \"Pause for\".")},
             {QStringLiteral("2 Hours"), QStringLiteral("Tray menu, in \"Pause for\".")},
             {QStringLiteral("Until Tomorrow"), QStringLiteral("Tray menu, in \"Pause for\".")},
             {QStringLiteral("Paused until %1"),
              QStringLiteral("Tray menu and tray tooltip while paused. %1: a time of day, such as 14:30.")},
             {QStringLiteral("Reset Work Time"),
              QStringLiteral("Tray menu: starts the work time again from full.")},
             {QStringLiteral("Show Window"), QStringLiteral("Tray menu: shows the status window.")},
             {QStringLiteral("Test Alert"), QStringLiteral("Tray menu: shows the break alert now.")},
             {QStringLiteral("Next Rest:"),
              QStringLiteral("Status window: caption before the time left to the next break.")},
             {QStringLiteral("Idle Time:"),
              QStringLiteral("Status window: caption before the time without mouse or keyboard use; "
                             "settings dialog: caption of the minutes of such a pause that count as a break.")},
             {QStringLiteral("Stay on Top"),
              QStringLiteral("Tray menu: a check item that keeps the status window above other windows.")},
             {QStringLiteral("Still Here"),
              QStringLiteral("Title of the tray notice shown when the status window is closed while the "
                             "program keeps running.")},
             {QStringLiteral("Next break in %n min"),
              QStringLiteral("Tray tooltip. %n: a number of minutes, 1 or more."),
              QStringLiteral("Next break in %n min")},
             {QStringLiteral("Break waiting: %1"),
              QStringLiteral("Tray tooltip while a break is held back. %1: why, one of \"do not disturb is on\", "
                             "\"a full-screen window\" or a program's name.")},
             {QStringLiteral("Break now: %1"),
              QStringLiteral("Tray tooltip while the break alert is open. %1: the alert's text.")},
             {QStringLiteral("Breaks off"), QStringLiteral("Tray tooltip while the reminders are off.")},
         }},
        {QStringLiteral("Settings dialog"),
         {
             {QStringLiteral("Settings"), QStringLiteral("Title of the settings dialog.")},
             {QStringLiteral("Work Time:"),
              QStringLiteral("Caption of the minutes of work between breaks.")},
             {QStringLiteral("Show Idle Time:"),
              QStringLiteral("Caption of a switch that shows the idle time in the status window.")},
             {QStringLiteral("ScreenSnap:"),
              QStringLiteral("Caption of a switch that makes the status window snap to the screen's edges.")},
             {QStringLiteral("Tray Notifications:"),
              QStringLiteral("Caption of a switch for the notices shown at the tray icon.")},
             {QStringLiteral("Sound:"), QStringLiteral("Caption of the alert sound's file.")},
             {QStringLiteral("Alert Text:"), QStringLiteral("Caption of the text the break alert shows.")},
             {QStringLiteral("%n minute"),
              QStringLiteral("After the number boxes of \"Work Time:\" and \"Idle Time:\", 1 or more: the box "
                             "stands where %n is; text before %n goes in front of the number."),
              QStringLiteral("%n minutes")},
             {QStringLiteral("Enabled"), QStringLiteral("Beside a switch, when it is on.")},
             {QStringLiteral("Browse..."), QStringLiteral("Button that opens a file chooser for the sound.")},
             {QStringLiteral("Audio File"), QStringLiteral("Title of the file chooser for the sound.")},
             {QStringLiteral("Save"), QStringLiteral("Button that stores the settings and closes the dialog.")},
             {QStringLiteral("Cancel"),
              QStringLiteral("Button that closes a dialog without storing anything (settings, language).")},
             {QStringLiteral("\"Work Time\" resets if no keyboard or mouse event occurs for \"Idle Time\"."),
              QStringLiteral("Hint at the foot of the dialog; the quoted words are the captions above.")},
             {QStringLiteral("Play"), QStringLiteral("Tooltip of the button that plays the sound.")},
             {QStringLiteral("No Sound"), QStringLiteral("Choice in the sound list: no sound.")},
             {QStringLiteral("Reset to Defaults"),
              QStringLiteral("Button that puts every setting back to its first value.")},
             {QStringLiteral("LED Color (ON):"),
              QStringLiteral("Caption of the colour of the lit segments of the status window's digits.")},
             {QStringLiteral("LED Color (OFF):"),
              QStringLiteral("Caption of the colour of the unlit segments of the status window's digits.")},
             {QStringLiteral("Start at Login:"),
              QStringLiteral("Caption of a switch that starts the program when the user logs in.")},
             {QStringLiteral("Restart Application?"),
              QStringLiteral("Question before the program restarts to take a change (a new language).")},
         }},
        {QStringLiteral("Break alert"),
         {
             {QStringLiteral("BREAK TIME !"),
              QStringLiteral("The break alert's big heading, unless the user wrote an alert text.")},
             {QStringLiteral("Dismiss"),
              QStringLiteral("Alert button that shrinks the alert to a small window in a corner.")},
             {QStringLiteral("Start Working"),
              QStringLiteral("Alert button that ends the break; before it can be used it counts down 5, 4, ...")},
         }},
        {QStringLiteral("Break ideas"),
         {
             {QStringLiteral("Stand up and stretch."),
              QStringLiteral("A break idea, shown in smaller letters below the break alert's heading; one of ten, "
                             "chosen at random. Keep it short and friendly, one line if you can.")},
             {QStringLiteral("Roll your shoulders slowly."),
              QStringLiteral("A break idea, shown in smaller letters below the break alert's heading; one of ten, "
                             "chosen at random. Keep it short and friendly, one line if you can.")},
             {QStringLiteral("Take a short walk."),
              QStringLiteral("A break idea, shown in smaller letters below the break alert's heading; one of ten, "
                             "chosen at random. Keep it short and friendly, one line if you can.")},
             {QStringLiteral("Look far into the distance."),
              QStringLiteral("A break idea, shown in smaller letters below the break alert's heading; one of ten, "
                             "chosen at random. Keep it short and friendly, one line if you can.")},
             {QStringLiteral("Close your eyes for a moment."),
              QStringLiteral("A break idea, shown in smaller letters below the break alert's heading; one of ten, "
                             "chosen at random. Keep it short and friendly, one line if you can.")},
             {QStringLiteral("Drink a glass of water."),
              QStringLiteral("A break idea, shown in smaller letters below the break alert's heading; one of ten, "
                             "chosen at random. Keep it short and friendly, one line if you can.")},
             {QStringLiteral("Breathe in slowly, then out."),
              QStringLiteral("A break idea, shown in smaller letters below the break alert's heading; one of ten, "
                             "chosen at random. Keep it short and friendly, one line if you can.")},
             {QStringLiteral("Turn your head gently from side to side."),
              QStringLiteral("A break idea, shown in smaller letters below the break alert's heading; one of ten, "
                             "chosen at random. Keep it short and friendly, one line if you can.")},
             {QStringLiteral("Stretch your fingers and wrists."),
              QStringLiteral("A break idea, shown in smaller letters below the break alert's heading; one of ten, "
                             "chosen at random. Keep it short and friendly, one line if you can.")},
             {QStringLiteral("Blink slowly a few times."),
              QStringLiteral("A break idea, shown in smaller letters below the break alert's heading; one of ten, "
                             "chosen at random. Keep it short and friendly, one line if you can.")},
         }},
        {QStringLiteral("Language dialog"),
         {
             {QStringLiteral("Language"), QStringLiteral("Title of the language dialog.")},
             {QStringLiteral("User Interface Language:"), QStringLiteral("Caption of the list of languages.")},
             {QStringLiteral("Translated by:"), QStringLiteral("Caption of the box with the translators' names.")},
             {QStringLiteral("OK"), QStringLiteral("Button of the language dialog and the about box.")},
             {QStringLiteral("Contribute Translation"),
              QStringLiteral("Link to the web page about translating the program.")},
         }},
        {QStringLiteral("About box"),
         {
             {QStringLiteral("About %1"), QStringLiteral("Title of the about box. %1: the program's name, Tolvane.")},
             {QStringLiteral("stand up, look away, breathe"),
              QStringLiteral("The program's motto, small, under its name.")},
             {QStringLiteral("Info"),
              QStringLiteral("Button that opens a menu of \"Credits...\", \"How to uninstall...\" and "
                             "\"License...\".")},
             {QStringLiteral("Credits..."), QStringLiteral("Menu item: opens the credits page.")},
             {QStringLiteral("How to uninstall..."), QStringLiteral("Menu item: opens the uninstall page.")},
             {QStringLiteral("License..."), QStringLiteral("Menu item: opens the licence.")},
             {QStringLiteral("License"), QStringLiteral("Title of the error box when the licence is missing.")},
             {QStringLiteral("File not found!"), QStringLiteral("Text of that error box.")},
         }},
        {QStringLiteral("Update check and popup"),
         {
             {QStringLiteral("IMPORTANT"), QStringLiteral("Title of a notice the update service sends.")},
             {QStringLiteral("UPDATE AVAILABLE"), QStringLiteral("Heading of the new-version popup.")},
             {QStringLiteral("Click to download %1 %2"),
              QStringLiteral("The new-version popup's link. %1: the program's name, Tolvane; %2: the new version "
                             "number, such as 2.4.")},
             {QStringLiteral("Close"),
              QStringLiteral("Button of the statistics window; the spoken name of the popup's close box.")},
         }},
        {QStringLiteral("Feedback dialog"),
         {
             {QStringLiteral("%1 feedback"),
              QStringLiteral("Title of the feedback dialog. %1: the program's name, Tolvane.")},
             {QStringLiteral("We would really appreciate your feedback."), QStringLiteral("Heading of the dialog.")},
             {QStringLiteral("What did you like or dislike?"), QStringLiteral("Caption of the message box.")},
             {QStringLiteral("Include my e-mail:"), QStringLiteral("Caption of the e-mail address field.")},
             {QStringLiteral("Send"), QStringLiteral("Button that sends the feedback.")},
             {QStringLiteral("I like it!"), QStringLiteral("A choice of the overall opinion.")},
             {QStringLiteral("I dislike it!"), QStringLiteral("A choice of the overall opinion.")},
             {QStringLiteral("Failure"), QStringLiteral("Title of the box when sending failed.")},
             {QStringLiteral("Invalid e-mail address!"), QStringLiteral("Text of the box for a bad address.")},
             {QStringLiteral("Success"), QStringLiteral("Title of the box when the feedback arrived.")},
             {QStringLiteral("Your feedback is received."),
              QStringLiteral("First paragraph of that box; \"Thank you!\" follows as the second.")},
             {QStringLiteral("Thank you!"), QStringLiteral("Second paragraph of that box.")},
             {QStringLiteral("Something went wrong. Your feedback could not be delivered."),
              QStringLiteral("First paragraph of the box when sending failed.")},
             {QStringLiteral("Please try again later."), QStringLiteral("Second paragraph of that box.")},
         }},
        {QStringLiteral("Statistics window"),
         {
             {QStringLiteral("Statistics..."), QStringLiteral("Tray menu: opens the statistics window.")},
             {QStringLiteral("Statistics"), QStringLiteral("Title of the statistics window.")},
             {QStringLiteral("Today"), QStringLiteral("Heading of today's figures.")},
             {QStringLiteral("Active time:"),
              QStringLiteral("Caption before a time in hours and minutes; also in the chart's tooltip.")},
             {QStringLiteral("Breaks taken:"), QStringLiteral("Caption before a number of breaks.")},
             {QStringLiteral("Alerts:"), QStringLiteral("Caption before a number of break alerts.")},
             {QStringLiteral("Ended with \"Start Working\":"),
              QStringLiteral("Caption before the number of alerts ended with the alert's \"Start Working\" "
                             "button; use that button's translation.")},
             {QStringLiteral("Longest work without a break:"), QStringLiteral("Caption before a time.")},
             {QStringLiteral("Time the alerts were open:"), QStringLiteral("Caption before a time.")},
             {QStringLiteral("Paused:"), QStringLiteral("Caption before the time the reminders were paused.")},
             {QStringLiteral("Sleep:"), QStringLiteral("Caption before the time the computer slept.")},
             {QStringLiteral("Last 14 days"), QStringLiteral("Heading of the chart.")},
             {QStringLiteral("Active time"), QStringLiteral("Chart legend: the bars of active time.")},
             {QStringLiteral("Breaks taken"), QStringLiteral("Chart legend: the marks of breaks.")},
             {QStringLiteral("Copy as CSV"),
              QStringLiteral("Button that copies the figures as comma-separated values.")},
             {QStringLiteral("The history could not be read."), QStringLiteral("Shown instead of the figures.")},
         }},
        {QStringLiteral("Desktops where activity cannot be seen"),
         {
             {QStringLiteral("Mouse and keyboard activity cannot be seen on this desktop. "
                             "The work time counts down without idle detection."),
              QStringLiteral("Tray notice at start on desktops that hide the mouse and keyboard from programs.")},
         }},
        {QStringLiteral("Quiet times"),
         {
             {QStringLiteral("5 more minutes"),
              QStringLiteral("Alert button that postpones the break by five minutes.")},
             {QStringLiteral("do not disturb is on"),
              QStringLiteral("Fills %1 in \"Break waiting: %1\": the desktop's do-not-disturb mode is on.")},
             {QStringLiteral("a full-screen window"),
              QStringLiteral("Fills %1 in \"Break waiting: %1\": a full-screen window is in front.")},
             {QStringLiteral("Postpone Limit:"),
              QStringLiteral("Settings dialog: caption of how many times an alert may be postponed.")},
             {QStringLiteral("%n time"),
              QStringLiteral("Settings dialog: after the number box of \"Postpone Limit:\", 0 to 9: the box "
                             "stands where %n is; text before %n goes in front of the number."),
              QStringLiteral("%n times")},
             {QStringLiteral("Hold Breaks For:"),
              QStringLiteral("Settings dialog: caption of the switches below; a break waits while one of them "
                             "holds.")},
             {QStringLiteral("Do Not Disturb"), QStringLiteral("Settings dialog: a switch under \"Hold Breaks For:\".")},
             {QStringLiteral("Full-Screen Windows"),
              QStringLiteral("Settings dialog: a switch under \"Hold Breaks For:\".")},
             {QStringLiteral("Programs:"),
              QStringLiteral("Settings dialog: caption of the programs whose running holds breaks.")},
             {QStringLiteral("Program names, separated by commas"),
              QStringLiteral("Settings dialog: grey hint inside the empty programs field.")},
         }},
        {QStringLiteral("Heads-up"),
         {
             {QStringLiteral("Breaks"), QStringLiteral("Settings dialog: heading of the rows about the breaks.")},
             {QStringLiteral("Heads-up:"),
              QStringLiteral("Settings dialog: caption of how many seconds before a break a small notice "
                             "warns of it; 0 turns the notice off.")},
             {QStringLiteral("%n second"),
              QStringLiteral("Settings dialog: after the number box of \"Heads-up:\", 0 to 300: the box stands "
                             "where %n is; text before %n goes in front of the number."),
              QStringLiteral("%n seconds")},
             {QStringLiteral("Break in %1"),
              QStringLiteral("Small notice in a corner of the screen shortly before a break. %1: the time left, "
                             "such as 0:25.")},
             {QStringLiteral("Break now"),
              QStringLiteral("Button on that notice: the break begins at once.")},
         }},
        {QStringLiteral("Error boxes"),
         {
             {QStringLiteral("Unable to write to %1"),
              QStringLiteral("Error box: a file could not be stored (the settings, the login entry). %1: the file's path.")},
             {QStringLiteral("The sound file \"%1\" does not exist."),
              QStringLiteral("Error box when the alert sound is played. %1: the file's path.")},
             {QStringLiteral("The sound file \"%1\" cannot be read."),
              QStringLiteral("Error box when the alert sound is played. %1: the file's path.")},
             {QStringLiteral("The sound player \"%1\" is missing."),
              QStringLiteral("Error box when the alert sound is played. %1: the path of the program that plays sounds.")},
             {QStringLiteral("Unable to restart %1"),
              QStringLiteral("Error box when the program cannot start again (after a new language). %1: the program file's path.")},
             {QStringLiteral("Unable to restart %1: %2"),
              QStringLiteral("Error box when the program cannot start again. %1: the program file's path; %2: the system's reason.")},
         }},
        {QStringLiteral("Command line"),
         {
             {QStringLiteral("Break reminder in the tray. With an option, it asks the running copy instead of starting."),
              QStringLiteral("Command line, --help: what the program is.")},
             {QStringLiteral("Usage: %1"),
              QStringLiteral("Command line, --help: first line. %1: the command as typed, \"tolvane [options]\"; keep it as it is.")},
             {QStringLiteral("Options:"),
              QStringLiteral("Command line, --help: heading of the list of options.")},
             {QStringLiteral("Show the running copy's state."),
              QStringLiteral("Command line, --help: what --status does.")},
             {QStringLiteral("Pause breaks for MINUTES (1-1440) or until tomorrow."),
              QStringLiteral("Command line, --help: what --pause does. MINUTES is the value's name in the option line; keep it as it is.")},
             {QStringLiteral("End a pause now."),
              QStringLiteral("Command line, --help: what --resume does.")},
             {QStringLiteral("Start the work time again."),
              QStringLiteral("Command line, --help: what --reset does.")},
             {QStringLiteral("Show the status window."),
              QStringLiteral("Command line, --help: what --show does.")},
             {QStringLiteral("Show the break alert."),
              QStringLiteral("Command line, --help: what --test-alert does.")},
             {QStringLiteral("Print one JSON line for a status bar at each change and each second of the countdown, until ended."),
              QStringLiteral("Command line, --help: what --follow does.")},
             {QStringLiteral("Show this help."),
              QStringLiteral("Command line, --help: what --help does.")},
             {QStringLiteral("Show the version."),
              QStringLiteral("Command line, --help: what --version does.")},
             {QStringLiteral("With --status: print it as JSON."),
              QStringLiteral("Command line, --help: what --json does; --status stays as typed.")},
             {QStringLiteral("Unexpected argument: %1"),
              QStringLiteral("Command line error. %1: the word that was not understood.")},
             {QStringLiteral("Give one option at a time."),
              QStringLiteral("Command line error.")},
             {QStringLiteral("--json goes with --status."),
              QStringLiteral("Command line error; the options stay as typed.")},
             {QStringLiteral("--pause takes minutes from 1 to 1440, or \"tomorrow\"."),
              QStringLiteral("Command line error; --pause and \"tomorrow\" stay as typed.")},
             {QStringLiteral("%1 (see tolvane --help)"),
              QStringLiteral("Command line error line. %1: the error; \"tolvane --help\" stays as typed.")},
             {QStringLiteral("state: %1"),
              QStringLiteral("Command line, --status: a line. %1: the state as scripts read it (working, alert, held, paused); it stays English.")},
             {QStringLiteral("enabled: yes"),
              QStringLiteral("Command line, --status: a line; the reminders are on.")},
             {QStringLiteral("enabled: no"),
              QStringLiteral("Command line, --status: a line; the reminders are off.")},
             {QStringLiteral("paused until: %1 (%2)"),
              QStringLiteral("Command line, --status: a line. %1: a time of day; %2: the same as an ISO date and time.")},
             {QStringLiteral("next break at: %1 (in %2)"),
              QStringLiteral("Command line, --status: a line. %1: a time of day; %2: the time left, minutes:seconds.")},
             {QStringLiteral("work time left: %1 (standing still)"),
              QStringLiteral("Command line, --status: a line while the countdown stands still. %1: minutes:seconds.")},
             {QStringLiteral("idle: %1"),
              QStringLiteral("Command line, --status: a line. %1: the time without mouse or keyboard use, minutes:seconds.")},
             {QStringLiteral("Break time"),
              QStringLiteral("Command line, --follow: the status bar's tooltip while the break alert is open.")},
             {QStringLiteral("Break waiting until you may be interrupted"),
              QStringLiteral("Command line, --follow: the status bar's tooltip while a break is held back.")},
             {QStringLiteral("Breaks are off"),
              QStringLiteral("Command line, --follow: the status bar's tooltip while the reminders are off.")},
             {QStringLiteral("Next break at %1"),
              QStringLiteral("Command line, --follow: the status bar's tooltip. %1: a time of day.")},
             {QStringLiteral("Work time stands still while you are away"),
              QStringLiteral("Command line, --follow: the status bar's tooltip while the countdown stands still.")},
             {QStringLiteral("Tolvane is not running"),
              QStringLiteral("Command line, --follow: the status bar's tooltip when the program is not running.")},
             {QStringLiteral("Tolvane is not running."),
              QStringLiteral("Command line: the error when the program is not running.")},
         }},
        {QStringLiteral("Statistics: breaks due and taken"),
         {
             {QStringLiteral("Last 7 days"),
              QStringLiteral("Statistics window: heading of the week's totals (today and the six days before), "
                             "beside \"Today\".")},
             {QStringLiteral("%1 of %2"),
              QStringLiteral("Statistics window, after \"Breaks taken:\": %1 breaks taken of %2 breaks due, "
                             "such as \"4 of 6\".")},
             {QStringLiteral("Skipped:"),
              QStringLiteral("Statistics window: caption before the number of alerts closed before the break "
                             "was taken.")},
             {QStringLiteral("Postponed:"),
              QStringLiteral("Statistics window: caption before how often \"5 more minutes\" was chosen.")},
             {QStringLiteral("Held:"),
              QStringLiteral("Statistics window: caption before the number of breaks that waited for a quiet "
                             "time (\"Hold Breaks For:\").")},
         }},
        {QStringLiteral("Where breaks show"),
         {
             {QStringLiteral("Show breaks on:"),
              QStringLiteral("Settings dialog: caption of the list that says on which monitor the break alert "
                             "and the notice before it open.")},
             {QStringLiteral("Screen with the pointer"),
              QStringLiteral("Settings dialog, a choice after \"Show breaks on:\": the monitor the mouse pointer "
                             "is on.")},
             {QStringLiteral("Primary screen"),
              QStringLiteral("Settings dialog, a choice after \"Show breaks on:\": the monitor the desktop calls "
                             "its main one.")},
             {QStringLiteral("All screens"),
              QStringLiteral("Settings dialog, a choice after \"Show breaks on:\": the alert on the pointer's "
                             "monitor, a plain copy of its text on each other one.")},
             {QStringLiteral("Show a break idea"),
              QStringLiteral("Settings dialog: a switch; when on, the break alert suggests something to do in the "
                             "break, such as \"Take a short walk.\"")},
         }},
        {QStringLiteral("Short breaks"),
         {
             {QStringLiteral("Short break after:"),
              QStringLiteral("Settings dialog: caption of how many minutes of work come between short breaks "
                             "(a moment of looking away between the regular breaks); followed by \"%n minute\".")},
             {QStringLiteral("Off"),
              QStringLiteral("Settings dialog: what the number box of \"Short break after:\" shows at 0: no "
                             "short breaks.")},
             {QStringLiteral("Short break lasts:"),
              QStringLiteral("Settings dialog: caption of how many seconds without mouse or keyboard end a short "
                             "break; followed by \"%n second\".")},
             {QStringLiteral("Look into the distance for %n second"),
              QStringLiteral("Small window of a short break, counting down: %n is the seconds still to go without "
                             "touching mouse or keyboard, 1 to 300."),
              QStringLiteral("Look into the distance for %n seconds")},
             {QStringLiteral("Skip"),
              QStringLiteral("Button on the short break's window: it closes at once, the short break not taken.")},
         }},
        {QStringLiteral("Desktop menu and software centre"),
         {
             {QStringLiteral("Break Reminder"),
              QStringLiteral("The desktop's application menu: what kind of program this is, shown beside or "
                             "under its name.")},
             {QStringLiteral("Reminds you to rest your eyes and hands at regular intervals"),
              QStringLiteral("The desktop's application menu: the tooltip of the program's entry.")},
             {QStringLiteral("break;rest;pause;timer;health;"),
              QStringLiteral("The desktop's application menu: words a search finds the program by. Separate "
                             "them with \";\" and end with \";\", as in English; any number of words.")},
             {QStringLiteral("Reminds you to take regular breaks from the computer"),
              QStringLiteral("The software centre: the one line under the program's name; no full stop at "
                             "the end.")},
         }},
        {QStringLiteral("Command line: the running copy's answers"),
         {
             {QStringLiteral("Minutes must be from 1 to 1440, or 0 for until tomorrow."),
              QStringLiteral("Command line, --pause: the running copy refuses a number of minutes it cannot take.")},
             {QStringLiteral("Pause takes one number: minutes from 1 to 1440, or 0 for until tomorrow."),
              QStringLiteral("Command line, --pause (Windows): the running copy refuses a request it cannot read.")},
             {QStringLiteral("The break alert is open; pause once it has closed."),
              QStringLiteral("Command line, --pause: refused while the break alert is open.")},
             {QStringLiteral("Tolvane cannot pause now."),
              QStringLiteral("Command line, --pause: refused for another reason.")},
             {QStringLiteral("The break alert is open; the work time starts again when it closes."),
              QStringLiteral("Command line, --reset: refused while the break alert is open.")},
             {QStringLiteral("The break alert is already open."),
              QStringLiteral("Command line, --test-alert: refused while the break alert is open.")},
             {QStringLiteral("Unknown call."),
              QStringLiteral("Command line (Windows): the running copy does not know what was asked (another "
                             "version).")},
             {QStringLiteral("Tolvane refused the call."),
              QStringLiteral("Command line (Windows): the running copy refused without saying why.")},
             {QStringLiteral("Tolvane did not answer within %1 seconds."),
              QStringLiteral("Command line: the running copy is there but busy or stopped. %1: a number of "
                             "seconds, 5.")},
             {QStringLiteral("No session bus: %1"),
              QStringLiteral("Command line: the desktop session's message bus cannot be reached. %1: the "
                             "system's reason, in English.")},
             {QStringLiteral("Cannot watch Tolvane: %1"),
              QStringLiteral("Command line, --follow: changes cannot be followed. %1: the system's reason, in "
                             "English.")},
         }},
        {QStringLiteral("Notices in a terminal"),
         {
             {QStringLiteral("%1: mouse and keyboard activity cannot be seen; the work time counts down without "
                             "idle detection"),
              QStringLiteral("Printed after \"Tolvane: \" when the program runs from a terminal. %1: the "
                             "technical reason, in English.")},
             {QStringLiteral("%1: mouse and keyboard activity cannot be seen through X11"),
              QStringLiteral("Printed after \"Tolvane: \". %1: the technical reason, in English; X11 is the "
                             "name of the display system.")},
             {QStringLiteral("the Wayland compositor's connection failed (error %1): activity cannot be seen "
                             "any more"),
              QStringLiteral("Printed after \"Tolvane: \". %1: an error number; Wayland is the name of the "
                             "display system.")},
             {QStringLiteral("GNOME's idle monitor went away: activity cannot be seen any more"),
              QStringLiteral("Printed after \"Tolvane: \"; GNOME is the name of a desktop.")},
             {QStringLiteral("GNOME's idle monitor is back: activity is seen again"),
              QStringLiteral("Printed after \"Tolvane: \"; GNOME is the name of a desktop.")},
             {QStringLiteral("running on Wayland without XWayland: the status window cannot be placed at the "
                             "screen's corner, snap to its edges or stay on top, and the break alert cannot "
                             "keep itself above other windows"),
              QStringLiteral("Printed after \"Tolvane: \"; Wayland and XWayland are names of display systems.")},
             {QStringLiteral("full-screen windows cannot be seen (%1); breaks are not held for them"),
              QStringLiteral("Printed after \"Tolvane: \". %1: the technical reason, in English.")},
             {QStringLiteral("the desktop's do-not-disturb state cannot be read (%1); breaks are not held for it"),
              QStringLiteral("Printed after \"Tolvane: \". %1: the technical reason, in English.")},
             {QStringLiteral("GNOME's do-not-disturb switch cannot be read through the desktop portal (%1); "
                             "breaks are not held for it"),
              QStringLiteral("Printed after \"Tolvane: \". %1: the technical reason, in English; GNOME is the "
                             "name of a desktop.")},
             {QStringLiteral("running programs cannot be listed (/proc is not readable); breaks are not held for "
                             "them"),
              QStringLiteral("Printed after \"Tolvane: \"; /proc is a folder name, keep it.")},
             {QStringLiteral("the shell's notification state cannot be read; quiet times are not seen"),
              QStringLiteral("Printed after \"Tolvane: \" (Windows).")},
             {QStringLiteral("no system bus: sleep and wake are noticed only by the clock"),
              QStringLiteral("Printed after \"Tolvane: \": the computer's sleep is seen only afterwards, by "
                             "the time that passed.")},
             {QStringLiteral("no session bus, so no control interface: %1"),
              QStringLiteral("Printed after \"Tolvane: \": the command line cannot reach this copy. %1: the "
                             "system's reason, in English.")},
             {QStringLiteral("the bus name %1 is taken, so no control interface"),
              QStringLiteral("Printed after \"Tolvane: \". %1: a name on the message bus.")},
             {QStringLiteral("the control object %1 is taken"),
              QStringLiteral("Printed after \"Tolvane: \". %1: a path on the message bus.")},
             {QStringLiteral("the control interface is not available: %1"),
              QStringLiteral("Printed after \"Tolvane: \" (Windows). %1: the system's reason.")},
             {QStringLiteral("cannot use the lock file %1: %2"),
              QStringLiteral("Printed after \"Tolvane: \". %1: the file's path; %2: the system's reason.")},
             {QStringLiteral("no single-instance lock could be made; running without one"),
              QStringLiteral("Printed after \"Tolvane: \": a second copy of the program could start.")},
             {QStringLiteral("no single-instance lock could be made (%1); running without one"),
              QStringLiteral("Printed after \"Tolvane: \" (Windows). %1: the system's reason.")},
             {QStringLiteral("the settings file %1 cannot be read (%2); defaults are used."),
              QStringLiteral("Printed after \"Tolvane: \". %1: the file's path; %2: the system's reason.")},
             {QStringLiteral("the folder %1 cannot be created; settings and the log will not be kept."),
              QStringLiteral("Printed after \"Tolvane: \". %1: the folder's path.")},
             {QStringLiteral("no folder for the user's settings (XDG_CONFIG_HOME and HOME are unset and the user "
                             "has no home directory); the program's folder %1 is tried instead, and settings and "
                             "the log may not be kept."),
              QStringLiteral("Printed after \"Tolvane: \". XDG_CONFIG_HOME and HOME are names of settings, keep "
                             "them. %1: the folder's path.")},
             {QStringLiteral("the event log %1 is left as it is and not written: %2"),
              QStringLiteral("Printed after \"Tolvane: \". %1: the file's path; %2: the system's reason.")},
         }},
    };
    // The order of the entries matters to a reader of the template, which prints the notes in the
    // same order. Several lean on a neighbour: "Text of that error box." needs "License" just
    // before it, and "Second paragraph of that box." needs the first paragraph. Others quote an
    // entry elsewhere, as the note of "do not disturb is on" names "Break waiting: %1", and have
    // to follow when that text changes. The ten break ideas each say "one of ten", so adding or
    // dropping one means changing the number in all their notes.
    return sections;
}

// The keys of the whole table in one flat list, section by section, without titles, notes or
// plurals. A text that counts appears once, under its plain key: "%n minute" gives one item here,
// while the template writes a line for each plural form. The template's keys for the language's
// own name, its translators and its plural rule do not come from the table, so they are absent
// too. Code that compares a language file with this list has to allow for both differences.
const QStringList &translatableTexts()
{
    // A lambda called on the spot fills the list inside the initialiser, which lets the finished
    // list be const. A static inside a function is initialised once, even when several threads
    // arrive together, so the nested loops run at the first call and not again. That run calls
    // vocabulary(), so the table is complete before this list is, and at program end the list is
    // destroyed before the table. Keeping the result is sound because the table is const as well
    // and cannot change after the keys were taken from it.
    static const QStringList texts = [] {
        // Starts empty and only grows: nothing is sorted, and nothing is checked for a repeat. Two
        // entries with the same text and no context would put the same key in twice, and a caller
        // that counts the items would count it twice. With the table as it stands, the first items
        // are "Settings...", "Online Help" and "Update Notifications", the order of the tray menu
        // section.
        QStringList keys;
        // The key is the bare text unless the entry has a context; then contextKey makes it from
        // both, so that one English word with two meanings can have two translations. The entries
        // in the table give a text, a note and at times a plural, but no context, so "Settings..."
        // goes in as it stands. The brackets around the choice have to stay: << binds tighter than
        // ?: and would otherwise take just the isEmpty() test as its operand. Both loops go by
        // const reference, so no section or entry is copied.
        for (const VocabularySection &section : vocabulary())
            for (const VocabularyText &entry : section.texts)
                keys << (entry.context.isEmpty() ? entry.text : contextKey(entry.context, entry.text));
        // The local list becomes the static one by being built in place or moved, so the keys are
        // not copied one by one. An empty table would give an empty list here, and a section
        // without texts adds nothing, as its title is not a key.
        return keys;
    }();
    // Callers share this one list. It is const, so a caller that wants to sort or trim the keys
    // takes a copy, which costs little: Qt's lists share their data until one side changes it. The
    // order seen by the others stays that of the table.
    return texts;
}

// A whole language file with its translations still missing, returned as a string; storing it is
// up to the caller. Instructions come first, then the three keys about the language itself, then
// the table's sections. The first section comes out as an empty line, "Tray menu and status
// window", "#. Tray menu: opens the settings dialog." and "{Settings...}". A translation belongs
// right behind the closing brace, so nothing follows the brace here. The table's texts are written
// as they stand, without going through a translation, whatever language the program is running in.
QString languageTemplate()
{
    // Ten lines come before the first section: three of instructions, an empty one, then a note
    // and a key for each of the three facts about the language. The note stands above its key here
    // as in the sections below. By the rule the third line states, a line that does not start with
    // "{" is a comment, so the instructions need no mark of their own. Literals that follow each
    // other without a comma are one string and so one line; a comma between them would split the
    // sentence in two. PluralRule supplies the English sample rule, which saves typing it a second
    // time here.
    QStringList lines{
        QStringLiteral("Tolvane language file template: every text the program shows, in English."),
        QStringLiteral("To start a language, copy this file to \"<the language's English name>.lang.txt\" in "
                       "this folder and write each translation right after the \"}\" of its line; docs/"
                       "translating.md tells the rest."),
        QStringLiteral("Lines that do not start with \"{\" are comments. The \"#.\" notes say where a text shows "
                       "and what its placeholders stand for; keep them or leave them out."),
        QString(),
        QStringLiteral("#. The language's name in itself, as the language list shows it: Deutsch, Русский, 日本語."),
        u'{' + NativeNameKey + u'}',
        QStringLiteral("#. The translators' names, separated by commas."),
        u'{' + TranslatorsKey + u'}',
        QStringLiteral("#. How counts take the plural forms, written as gettext writes it. English: ")
            + PluralRule::englishText(),
        u'{' + PluralFormsKey + u'}',
    };
    // Walks the same table as translatableTexts in the same order, so the template's keys follow
    // the order of that list. An entry gives its note and one key line or, when it counts
    // something, its note, the English plural and a line for each form. The two functions have
    // separate loops because this one needs titles, notes and plurals besides the keys. A change
    // in how one of them names an entry therefore has to be made in the other as well.
    for (const VocabularySection &section : vocabulary()) {
        // The empty line sets the section off from what came before, which for the first section
        // is the line with the plural-rule key. The title is written without "#." and is a comment
        // just because it does not start with "{"; a title that began with that sign would look
        // like a key. Titles do not get into translatableTexts, so one can be reworded without
        // touching a translation. A section without texts would still leave its title here.
        lines << QString() << section.title;
        // Entries keep their written order, so texts that belong together stay together: "Pause
        // for" is followed by "30 Minutes", "1 Hour", "2 Hours" and "Until Tomorrow", whose notes
        // say little more than that they are in that submenu. A pass adds lines and looks at no
        // earlier entry, so a new entry can go in anywhere without changing the lines of the
        // others. What does change is the place of the later keys, here and in translatableTexts
        // alike.
        for (const VocabularyText &entry : section.texts) {
            // Has to stay the same choice as in translatableTexts. If just one of them put the
            // context in, a translator would fill in a key that list does not contain, and the
            // listed key would have no line in the template. The key is worked out before the
            // plural test because both branches use it: as it is for a plain text, and as the base
            // handed to pluralFormKey for one that counts. For "%n time" the base is the text
            // itself, with %n still in it.
            const QString key = entry.context.isEmpty() ? entry.text : contextKey(entry.context, entry.text);
            // Written for each entry, so an empty note would leave a bare "#. " line. A note has
            // to be a single line: the long ones in the table are several literals that join into
            // one string without breaks, while a real line break would put the rest of the note on
            // a line without the "#." mark. Nothing is filled in for the %1 or %n that a note
            // mentions, so the translator reads them just as they appear in the key below.
            lines << QStringLiteral("#. ") + entry.note;
            // The plural text decides, not a %n in the key. "Paused until %1" has no plural and
            // gets one line; "%n time" has "%n times" and gets a line for each form. A counting
            // text entered without its plural would come out as a plain key and give the
            // translator no lines for its forms. This is why a plural is entered even where it
            // equals the text: it is still not empty, so "Next break in %n min" takes the second
            // path.
            if (entry.plural.isEmpty()) {
                // The text goes between the braces unchanged, with nothing escaped, so an entry's
                // text should be free of braces and line breaks, as the ones in the table are.
                // "Skip" gives the line "{Skip}", ready for its translation behind the closing
                // brace. The first + already joins a character and a QString, which makes the
                // whole sum a string; two bare char16_t values added to each other would give a
                // number.
                lines << u'{' + key + u'}';
                // Ends a plain entry after its note and its one key. Going on would add an
                // "English plural" note with nothing behind it, and then form keys for a text that
                // has no count, leaving the translator to guess which of the lines to fill in.
                continue;
            }
            // The English forms; a language adds a line for each form its rule has.
            lines << QStringLiteral("#. English plural: ") + entry.plural;
            // Forms are numbered from 0 to one below the count of a default-made PluralRule. With
            // a count of 2, "%n second" gets two lines below its note "#. English plural: %n
            // seconds", with the keys pluralFormKey makes for form 0 and form 1. How such a key
            // looks is left to that function, so the numbering is not spelled out a second time
            // here. The template is one text for all languages and cannot know their rules: a
            // translator whose language has three forms adds the line for form 2 by hand.
            for (int form = 0; form < PluralRule().formCount(); ++form)
                lines << u'{' + pluralFormKey(key, form) + u'}';
        }
    }
    // join puts a line break between two lines and none after the last, so the one added here ends
    // the last line too. With the table as it stands, the text finishes with "{the event log %1 is
    // left as it is and not written: %2}" and a line break, and anything appended to the file
    // later starts on a line of its own. The empty strings put in before the titles turn into the
    // empty lines between the sections.
    return lines.join(u'\n') + u'\n';
}
