#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class IniFile;

// What the status window writes of its size and place, and when. Start-up switches
// the three writes on in its fixed order (size and left, then top) and the settings
// reset switches the size off again. An edge is written when it moved, or on demand
// while the window is hidden and hears of no move. A file that refuses the writes is
// reported once per run of failures: a drag would otherwise raise one per pixel.
class StatusPlaceStore final : public QObject {
public:
    using Reporter = std::function<void(const QString &message)>;

    // report may be empty: failures are then dropped.
    StatusPlaceStore(IniFile &settings, Reporter report, QObject *parent = nullptr);

    bool saveSizeEnabled() const { return m_saveSize; }
    void setSaveSizeEnabled(bool on) { m_saveSize = on; }
    bool saveLeftEnabled() const { return m_saveLeft; }
    void setSaveLeftEnabled(bool on) { m_saveLeft = on; }
    bool saveTopEnabled() const { return m_saveTop; }
    void setSaveTopEnabled(bool on) { m_saveTop = on; }

    // After a resize: "Height" and "Width", when the size is saved.
    void sizeChanged(QSize size);
    // After a move: the edges that are saved and moved since they were last
    // written; force writes them even where they did not move.
    void placeChanged(QPoint topLeft, bool force);

    // Runs a settings write; a failure goes to the reporter from the event loop,
    // never from inside the move or resize that caused it.
    void guarded(const std::function<void()> &write);

private:
    IniFile &m_settings;
    Reporter m_report;
    bool m_saveSize = false;
    bool m_saveLeft = false;
    bool m_saveTop = false;
    std::optional<int> m_savedLeft;
    std::optional<int> m_savedTop;
    bool m_writeFailing = false;
};
