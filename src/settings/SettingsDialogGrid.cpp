#include "settings/SettingsDialogGrid.h"

#include "ui/Fonts.h"
#include "ui/ReadingMargins.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Design sizes at 96 dpi.
constexpr int ClientWidth = 552;
constexpr int CaptionX = 8;
constexpr int SideBoxX = 336;
constexpr int RightMargin = 7;
constexpr int CaptionGap = 4;
constexpr int GapAboveBar = 17;
constexpr int ButtonHeight = 27;
constexpr int BarButtonTop = 6; // below the bar's line
constexpr int BarMargin = 8;
constexpr int ResetWidth = 170;
constexpr int BarButtonWidth = 100;

// The grid's columns: the first block's caption, control and side box, a gap, then the
// second block's caption and control.
constexpr int BlockGapColumn = 3;
constexpr int SecondCaptionColumn = 4;

// A control's design size; a check box, a push button, a label or a list of choices
// grows for a longer text.
void sizeControl(QWidget *control, int width, int height)
{
    if (qobject_cast<QCheckBox *>(control) || qobject_cast<QPushButton *>(control) || qobject_cast<QLabel *>(control)
        || qobject_cast<QComboBox *>(control)) {
        control->setMinimumWidth(width);
        control->setFixedHeight(height);
    } else {
        control->setFixedSize(width, height);
    }
}

} // namespace

SettingsDialogGrid::SettingsDialogGrid(QWidget &dialog, std::function<int(int)> scale, Translator translate)
    : m_dialog(dialog), m_scale(std::move(scale)), m_translate(std::move(translate))
{
    m_column = new QVBoxLayout(&m_dialog);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The dialog takes the size its rows need, and keeps it.
    m_column->setSizeConstraint(QLayout::SetFixedSize);
    m_grid = new QGridLayout;
    setReadingMargins(m_grid, m_dialog.layoutDirection(), scaled(CaptionX), 0, scaled(RightMargin), 0);
    m_grid->setHorizontalSpacing(0);
    m_grid->setVerticalSpacing(0);
    m_grid->setColumnMinimumWidth(0, scaled(ControlX - CaptionX));
    m_grid->setColumnMinimumWidth(1, scaled(SideBoxX - ControlX));
    m_grid->setColumnMinimumWidth(2, scaled(ClientWidth - RightMargin - SideBoxX));
    m_grid->setColumnStretch(2, 1);
    m_column->addLayout(m_grid);
}

int SettingsDialogGrid::scaled(int designPixels) const
{
    return m_scale ? m_scale(designPixels) : designPixels;
}

QString SettingsDialogGrid::translated(const QString &text) const
{
    return m_translate ? m_translate(text) : text;
}

void SettingsDialogGrid::setBlock(Block block)
{
    if (block == Block::Second) {
        // The first block keeps its right margin, and the second's captions begin as
        // far from it as the first's from the dialog's edge.
        m_grid->setColumnMinimumWidth(BlockGapColumn, scaled(RightMargin + CaptionX));
        m_grid->setColumnMinimumWidth(SecondCaptionColumn, scaled(ControlX - CaptionX));
    }
    m_block = block;
}

int SettingsDialogGrid::captionColumn() const
{
    return m_block == Block::First ? 0 : SecondCaptionColumn;
}

int SettingsDialogGrid::rowFor(int designY)
{
    if (m_block == Block::Second) {
        const qsizetype row = m_designYs.indexOf(designY);
        Q_ASSERT_X(row >= 0, "SettingsDialogGrid", "a row of the second block needs one of the first beside it");
        return int(std::max<qsizetype>(row, 0));
    }
    closeRow(designY);
    m_designYs.append(designY);
    m_lastDesignY = designY;
    return m_rows++;
}

void SettingsDialogGrid::closeRow(int nextDesignY)
{
    if (m_rows == 0) {
        // The first row's top is the grid's top margin.
        setReadingMargins(m_grid, m_dialog.layoutDirection(), scaled(CaptionX), scaled(nextDesignY), scaled(RightMargin), 0);
        return;
    }
    // The row before reaches down to this one's design y; the new last row leaves the
    // design gap above the bottom bar.
    m_grid->setRowMinimumHeight(m_rows - 1, scaled(nextDesignY - m_lastDesignY));
}

void SettingsDialogGrid::finishRow(int row, int designHeight)
{
    // The lowest row leaves the design gap above the bottom bar, whichever block is
    // taller there; a row above keeps the height of the distance to the next.
    const int height = scaled(std::max(designHeight, RowHeight) + GapAboveBar);
    if (m_block == Block::First)
        m_grid->setRowMinimumHeight(row, height);
    else if (row == m_rows - 1)
        m_grid->setRowMinimumHeight(row, std::max(m_grid->rowMinimumHeight(row), height));
    m_column->activate();
}

QHBoxLayout *SettingsDialogGrid::newControlCell(int row)
{
    auto *cell = new QHBoxLayout;
    cell->setSpacing(0);
    cell->setContentsMargins(0, 0, 0, 0);
    if (m_block == Block::Second)
        m_grid->addLayout(cell, row, SecondCaptionColumn + 1);
    else
        m_grid->addLayout(cell, row, 1, 1, row < m_sideRows ? 1 : 2);
    cell->addStretch(1);
    return cell;
}

QLabel *SettingsDialogGrid::addRow(int designY, const QString &caption, QWidget *control, int designWidth,
                                   int designHeight)
{
    const int row = rowFor(designY);
    const int rowHeight = std::max(designHeight, RowHeight);
    auto *label = new QLabel(translated(caption), &m_dialog);
    setPixelSize(label, scaled(CaptionPixels));
    label->setFixedHeight(scaled(rowHeight));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lastCaptionCell = new QHBoxLayout;
    // The gap between caption and control, on the control's side in either direction.
    setReadingMargins(m_lastCaptionCell, m_dialog.layoutDirection(), 0, 0, scaled(CaptionGap), 0);
    m_lastCaptionCell->setSpacing(scaled(CaptionGap));
    m_lastCaptionCell->addWidget(label, 1, Qt::AlignTop);
    m_grid->addLayout(m_lastCaptionCell, row, captionColumn());

    m_lastControlCell = newControlCell(row);
    sizeControl(control, scaled(designWidth), scaled(designHeight));
    m_lastControlCell->insertWidget(m_lastControlCell->count() - 1, control, 0, Qt::AlignTop);
    // A screen reader names the control by its row, not by its own "Enabled".
    label->setBuddy(control);
    control->setAccessibleName(label->text());
    finishRow(row, designHeight);
    return label;
}

QLabel *SettingsDialogGrid::addHeading(int designY, const QString &text)
{
    const int row = rowFor(designY);
    auto *label = new QLabel(translated(text), &m_dialog);
    setPixelSize(label, scaled(CaptionPixels));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setFixedHeight(scaled(RowHeight));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->addWidget(label, row, captionColumn(), 1, m_block == Block::First ? 3 : 2, Qt::AlignTop);
    m_lastCaptionCell = nullptr;
    m_lastControlCell = nullptr;
    finishRow(row, RowHeight);
    return label;
}

void SettingsDialogGrid::addUncaptionedRow(int designY, QWidget *control, int designWidth, int designHeight)
{
    const int row = rowFor(designY);
    m_lastCaptionCell = nullptr;
    m_lastControlCell = newControlCell(row);
    sizeControl(control, scaled(designWidth), scaled(designHeight));
    m_lastControlCell->insertWidget(m_lastControlCell->count() - 1, control, 0, Qt::AlignTop);
    finishRow(row, designHeight);
}

void SettingsDialogGrid::addBeside(QWidget *widget, int designGap, int designWidth, int designHeight)
{
    sizeControl(widget, scaled(designWidth), scaled(designHeight));
    const int before = m_lastControlCell->count() - 1; // the stretch stays last
    m_lastControlCell->insertSpacing(before, scaled(designGap));
    m_lastControlCell->insertWidget(before + 1, widget, 0, Qt::AlignTop);
    m_column->activate();
}

void SettingsDialogGrid::addBeforeControl(QWidget *widget, int designWidth, int designHeight)
{
    sizeControl(widget, scaled(designWidth), scaled(designHeight));
    // Right up to the control: the cell's gap goes to the widget's other side.
    setReadingMargins(m_lastCaptionCell, m_dialog.layoutDirection(), 0, 0, scaled(3), 0);
    m_lastCaptionCell->addWidget(widget, 0, Qt::AlignTop);
    m_column->activate();
}

void SettingsDialogGrid::addSideBox(QLabel *box, int rowCount, int designWidth, int designHeight)
{
    m_sideRows = rowCount;
    box->setFixedWidth(scaled(designWidth));
    box->setMinimumHeight(scaled(designHeight));
    m_grid->addWidget(box, 0, 2, rowCount, 1, Qt::AlignTop | Qt::AlignLeft);
}

void SettingsDialogGrid::setBottomBar(QFrame *line, QPushButton *reset, QPushButton *save, QPushButton *cancel)
{
    line->setFixedHeight(1);
    m_column->addWidget(line);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(scaled(BarMargin), scaled(BarButtonTop), scaled(BarMargin),
                            scaled(41 - 1 - BarButtonTop - ButtonHeight));
    bar->setSpacing(scaled(BarMargin));
    sizeControl(reset, scaled(ResetWidth), scaled(ButtonHeight));
    sizeControl(save, scaled(BarButtonWidth), scaled(ButtonHeight));
    sizeControl(cancel, scaled(BarButtonWidth), scaled(ButtonHeight));
    bar->addWidget(reset);
    bar->addStretch(1);
    bar->addWidget(save);
    bar->addWidget(cancel);
    m_column->addLayout(bar);
    m_column->activate();
}
