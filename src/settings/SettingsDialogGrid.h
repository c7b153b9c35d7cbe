#pragma once

#include "core/Translator.h"

#include <QList>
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
// mirrors the whole grid. A second block of caption and control columns may stand to
// the right of the first, its rows beside the first block's, so that a dialog grows
// wider rather than taller than a laptop screen. A bottom bar of buttons sits under
// the lowest row, across the whole width.
class SettingsDialogGrid final {
public:
    enum class Block { First, Second };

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

    // Which block the rows added from here on go into; the first until told otherwise.
    // In the second block, a row's designY is that of a row of the first block, and it
    // shares that row's place and height.
    void setBlock(Block block);

    // A translated caption for control, both in a new row at designY (rows come in
    // order from the top); a screen reader names the control by the caption. The
    // control takes its design size; a check box or a list of choices grows for a longer text.
    QLabel *addRow(int designY, const QString &caption, QWidget *control, int designWidth, int designHeight);
    // A group's heading at designY, across its block's width, above the group's rows.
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
    // The grid row for a new row at designY: a new one in the first block, the first
    // block's row of that design y in the second.
    int rowFor(int designY);
    void closeRow(int nextDesignY);
    void finishRow(int row, int designHeight);
    QHBoxLayout *newControlCell(int row);
    int captionColumn() const;

    QWidget &m_dialog;
    std::function<int(int)> m_scale;
    Translator m_translate;
    QGridLayout *m_grid = nullptr;
    QBoxLayout *m_column = nullptr;
    int m_rows = 0;
    int m_lastDesignY = -1;
    int m_sideRows = 0;
    Block m_block = Block::First;
    QList<int> m_designYs; // of the first block's rows, top down
    QHBoxLayout *m_lastControlCell = nullptr;
    QHBoxLayout *m_lastCaptionCell = nullptr;
};
