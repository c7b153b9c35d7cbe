#pragma once

// Pictures from the icons folder beside the program: the PNGs drawn from our SVGs
// at build time (<name>-N.png, N × N pixels, or <name>-WxH.png), else the SVG itself
// for a folder that has only that. The PNGs need no SVG module, which the Windows
// Qt lacks and the tray program does without.
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The picture at the tray's sizes (16 to 64), each file read only when shown; null
// when there is none.
QIcon pictureIcon(const QString &folder, const QString &name);

// The picture for size (device-independent pixels) on a screen of ratio: the
// smallest file that covers it, scaled where none fits exactly. Null when none.
QPixmap picture(const QString &folder, const QString &name, QSize size, qreal ratio);
