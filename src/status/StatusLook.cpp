/*
 * Makes the status window's panels and captions and colours them for the engine's state.
 * makeCaption starts a label in the enabled colours; showEngineState later recolours the parts it
 * is given, using background and captionText.
 */
#include "status/StatusLook.h"

#include "ui/Fonts.h"
#include "ui/ReadableColor.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

const QColor LightYellow(255, 255, 128);
const QColor PausedRed(255, 0, 0);
// The design's grey reads at 3.7:1 on the yellow and not at all on the red.
const QColor CaptionGrey(0x59, 0x59, 0x59);
const QColor PausedCaption(0, 0, 0);

} // namespace

namespace StatusLook {

QColor background(bool enabled)
{
    return enabled ? LightYellow : PausedRed;
}

QColor captionText(bool enabled)
{
    return enabled ? CaptionGrey : PausedCaption;
}

double contrastRatio(const QColor &a, const QColor &b)
{
    // The leading :: picks the global function, not this one of the same name.
    return ::contrastRatio(a, b);
}

QWidget *makePanel(QWidget *parent, const QColor &color)
{
    auto *panel = new QWidget(parent);
    // A plain child widget does not fill its own background by default, so the colour would not
    // show.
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
    for (QWidget *part : parts) {
        setPaletteColor(part, QPalette::Window, background(enabled));
        // The cast gives null for a plain panel, which therefore gets the background alone.
        if (qobject_cast<QLabel *>(part))
            setPaletteColor(part, QPalette::WindowText, captionText(enabled));
    }
}

} // namespace StatusLook
