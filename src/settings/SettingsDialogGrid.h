#pragma once

#include "core/Translator.h"

#include <QString>
#include <functional>

class QBoxLayout;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The settings dialog's rows on a grid layout: a caption in the first column, its
// control (and what goes beside it) in the second, one row per design y (96 dpi,
// then scaled). Each row is at least as tall as the distance to the next row's design
// y, so English keeps its design places; a longer text widens its column and the
// dialog grows with it instead of shrinking the text, and a right-to-left language
// mirrors the whole grid. A bottom bar of buttons sits under the lowest row.
class SettingsDialogGrid final {
public:
    static constexpr int ControlX = 185; // where the controls begin, right of the captions
    static constexpr int RowHeight = 23;
    // Font sizes by role, in design pixels: the same in every language.
    static constexpr int CaptionPixels = 19;
    static constexpr int ControlPixels = 16;

    // scale: design pixels to the screen, translate: the captions' language; either
    // may be empty (unscaled, untranslated).
    SettingsDialogGrid(QWidget &dialog, std::function<int(int)> scale, Translator translate);

    int scaled(int designPixels) const;
    QString translated(const QString &text) const;
    const Translator &translator() const { return m_translate; }

    // A translated caption for control, both in a new row at designY (rows come in
    // order from the top); a screen reader names the control by the caption. The
    // control takes its design size; a check box or a list of choices grows for a longer text.
    QLabel *addRow(int designY, const QString &caption, QWidget *control, int designWidth, int designHeight);
    // A group's heading at designY, across the whole width, above the group's rows.
    QLabel *addHeading(int designY, const QString &text);
    // A row at designY with no caption of its own, under the one before.
    void addUncaptionedRow(int designY, QWidget *control, int designWidth, int designHeight);
    // widget right after the last row's control (or what was put beside it), designGap apart.
    void addBeside(QWidget *widget, int designGap, int designWidth, int designHeight);
    // widget at the end of the last row's caption cell, next to the control.
    void addBeforeControl(QWidget *widget, int designWidth, int designHeight);
    // A box in a third column beside the first rowCount rows, designWidth wide and at
    // least designHeight high; it takes the height its wrapped text needs. Before any row.
    void addSideBox(QLabel *box, int rowCount, int designWidth, int designHeight);

    // The bar's line and buttons, under the lowest row.
    void setBottomBar(QFrame *line, QPushButton *reset, QPushButton *save, QPushButton *cancel);

private:
    void closeRow(int nextDesignY);
    QHBoxLayout *newControlCell(int row);

    QWidget &m_dialog;
    std::function<int(int)> m_scale;
    Translator m_translate;
    QGridLayout *m_grid = nullptr;
    QBoxLayout *m_column = nullptr;
    int m_rows = 0;
    int m_lastDesignY = -1;
    int m_lastDesignHeight = 0;
    int m_sideRows = 0;
    QHBoxLayout *m_lastControlCell = nullptr;
    QHBoxLayout *m_lastCaptionCell = nullptr;
};
