#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QTimer;
class QWidget;

// The alert sound's field and its buttons. A blank field reads "[No Sound]"; the
// field shows red while it names no existing file, checked every 250 ms since the
// file may come and go while the dialog is open. Play sounds the file, or beeps when
// it cannot; No Sound clears the field and stops the player; Browse puts a picked
// file in.
class SoundField final : public QObject {
public:
    struct Actions {
        // Plays a file, throwing TolvaneError when it cannot; closePlayer stops it.
        std::function<void(const QString &)> playSound;
        std::function<void()> closePlayer;
        std::function<void()> beep;
        // Empty, or nothing picked: the field stays as it is.
        std::function<std::optional<QString>(QWidget *parent, const QString &filterName)> pickSoundFile;
    };

    SoundField(QWidget &dialog, QLineEdit &edit, Actions actions);

    // The check's timer, not yet started; its owner connects it to what runs each beat.
    QTimer *timer() const { return m_timer; }
    void checkFileExists();
    void play();
    void noSound();
    void browse(const QString &filterName);

private:
    void corrected();

    QWidget &m_dialog;
    QLineEdit &m_edit;
    Actions m_actions;
    QTimer *m_timer = nullptr;
};
