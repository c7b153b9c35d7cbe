#include "status/StatusLook.h"

#include "ui/Fonts.h"

#include <QLabel>
#include <QWidget>

namespace {

const QColor LightYellow(255, 255, 128);
const QColor PausedRed(255, 0, 0);
const QColor CaptionGrey(128, 128, 128);

} // namespace

namespace StatusLook {

QWidget *makePanel(QWidget *parent, const QColor &color)
{
    auto *panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    setPaletteColor(panel, QPalette::Window, color);
    return panel;
}

QLabel *makeCaption(QWidget *row, int pixelSize)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    font.setPixelSize(pixelSize);
    auto *label = new QLabel(row);
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, LightYellow);
    palette.setColor(QPalette::WindowText, CaptionGrey);
    label->setPalette(palette);
    return label;
}

void showEngineState(std::initializer_list<QWidget *> parts, bool enabled)
{
    const QColor color = enabled ? LightYellow : PausedRed;
    for (QWidget *part : parts)
        setPaletteColor(part, QPalette::Window, color);
}

} // namespace StatusLook
