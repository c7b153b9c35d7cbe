#pragma once

#include "core/Translator.h"

#include <QString>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The settings dialog's design grid (96 dpi, then scaled): a caption at the left
// edge and its control at the common column, one row per design y, and a bottom bar
// that moves down below the lowest row, the dialog growing with it.
class SettingsDialogGrid final {
public:
    static constexpr int ControlX = 185; // where the controls begin, right of the captions
    static constexpr int RowHeight = 23;

    // scale: design pixels to the screen, translate: the captions' language; either
    // may be empty (unscaled, untranslated).
    SettingsDialogGrid(QWidget &dialog, std::function<int(int)> scale, Translator translate);

    int scaled(int designPixels) const;
    QString translated(const QString &text) const;
    void place(QWidget *widget, int x, int y, int width, int height) const;

    // A translated caption for control, both placed in the row at designY; a screen
    // reader names the control by the caption.
    QLabel *addRow(int designY, const QString &caption, QWidget *control, int designWidth, int designHeight);

    // The bar's line and buttons, placed under the lowest row from now on.
    void setBottomBar(QFrame *line, QPushButton *reset, QPushButton *save, QPushButton *cancel);

private:
    void placeBottomBar();

    QWidget &m_dialog;
    std::function<int(int)> m_scale;
    Translator m_translate;
    int m_lowestRowBottom = 0;
    QFrame *m_barLine = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};
