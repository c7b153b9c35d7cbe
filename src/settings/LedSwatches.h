#pragma once

#include <QColor>
#include <QObject>
#include <functional>
#include <optional>

class QFrame;
class QWidget;

// The two LED colour swatches of the settings dialog. Each shows a stored colour
// value and, on a click or Space or Enter, opens the colour picker preset to its
// colour; a confirmed colour becomes the swatch's. Nothing is applied before Save.
class LedSwatches final : public QObject {
public:
    // Empty, or nothing confirmed: the swatch keeps its colour.
    using Picker = std::function<std::optional<QColor>(QWidget *parent, const QColor &initial)>;

    LedSwatches(QWidget &dialog, QFrame &on, QFrame &off, Picker pick);

    void set(QFrame *swatch, quint32 value);
    void pick(QFrame *swatch);
    // The values the swatches hold, as stored.
    quint32 onValue() const { return m_onValue; }
    quint32 offValue() const { return m_offValue; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_dialog;
    QFrame &m_on;
    QFrame &m_off;
    Picker m_pick;
    quint32 m_onValue = 0;
    quint32 m_offValue = 0;
};
