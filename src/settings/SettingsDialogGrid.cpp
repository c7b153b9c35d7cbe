#include "settings/SettingsDialogGrid.h"

#include "settings/DialogTextFit.h"
#include "ui/Fonts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Design sizes at 96 dpi.
constexpr int ClientWidth = 552;
constexpr int ClientHeight = 416;
constexpr int CaptionX = 8;
constexpr int CaptionPixels = 19;
constexpr int BarHeight = 41;
constexpr int GapAboveBar = 17;
constexpr int ButtonHeight = 27;

} // namespace

SettingsDialogGrid::SettingsDialogGrid(QWidget &dialog, std::function<int(int)> scale,
                                       Translator translate)
    : m_dialog(dialog), m_scale(std::move(scale)), m_translate(std::move(translate))
{
}

int SettingsDialogGrid::scaled(int designPixels) const
{
    return m_scale ? m_scale(designPixels) : designPixels;
}

QString SettingsDialogGrid::translated(const QString &text) const
{
    return m_translate ? m_translate(text) : text;
}

void SettingsDialogGrid::place(QWidget *widget, int x, int y, int width, int height) const
{
    widget->setGeometry(scaled(x), scaled(y), scaled(width), scaled(height));
}

QLabel *SettingsDialogGrid::addRow(int designY, const QString &caption, QWidget *control, int designWidth,
                                   int designHeight)
{
    auto *label = new QLabel(translated(caption), &m_dialog);
    setPixelSize(label, scaled(CaptionPixels));
    place(label, CaptionX, designY, ControlX - CaptionX - 4, std::max(designHeight, RowHeight));
    fitText(label, label->text(), label->width(), label->height(), false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    place(control, ControlX, designY, designWidth, designHeight);
    // A screen reader names the control by its row, not by its own "Enabled".
    label->setBuddy(control);
    control->setAccessibleName(label->text());
    m_lowestRowBottom = std::max(m_lowestRowBottom, designY + std::max(designHeight, RowHeight));
    if (m_barLine)
        placeBottomBar();
    return label;
}

void SettingsDialogGrid::setBottomBar(QFrame *line, QPushButton *reset, QPushButton *save, QPushButton *cancel)
{
    m_barLine = line;
    m_reset = reset;
    m_save = save;
    m_cancel = cancel;
    placeBottomBar();
}

void SettingsDialogGrid::placeBottomBar()
{
    const int height = std::max(ClientHeight, m_lowestRowBottom + GapAboveBar + BarHeight);
    const int barTop = height - BarHeight;
    place(m_barLine, 0, barTop, ClientWidth, 1);
    place(m_reset, 8, barTop + 7, 170, ButtonHeight);
    place(m_save, 336, barTop + 7, 100, ButtonHeight);
    place(m_cancel, 444, barTop + 7, 100, ButtonHeight);
    m_dialog.setFixedSize(scaled(ClientWidth), scaled(height));
}
