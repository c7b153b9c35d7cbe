/*
 * Finds a picture by name in a folder, PNGs first and an SVG as the fallback. pictureIcon() checks
 * for fixed square sizes and leaves the reading to PngIconEngine. picture() lists the folder,
 * judges the PNGs by the sizes in their names and loads just the one it picks.
 */
#include "ui/Pictures.h"

#include "ui/PngIconEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

struct PngFile {
    QSize size;
    QString path;
};

// The PNGs of name with the size in their file name, smallest first.
QList<PngFile> pngFiles(const QString &folder, const QString &name)
{
    QList<PngFile> files;
    const QString prefix = name + u'-';
    const QStringList entries = QDir(folder).entryList({prefix + QStringLiteral("*.png")}, QDir::Files);
    for (const QString &entry : entries) {
        // The 4 characters cut are ".png": for the name logo, "logo-48x32.png" leaves "48x32",
        // read as 48 by 32, and "logo-48.png" gives 48 for both sides.
        const QString suffix = entry.mid(prefix.size()).chopped(4);
        const QStringList parts = suffix.split(u'x');
        bool okW = false;
        // A lone number has no height to parse, so this starts out true for it. A file such as
        // "logo-big-48.png" fails toInt() and is left out.
        bool okH = parts.size() == 1;
        const int w = parts.value(0).toInt(&okW);
        const int h = parts.size() == 2 ? parts.at(1).toInt(&okH) : w;
        if (okW && okH && parts.size() <= 2 && w > 0 && h > 0)
            files.append({QSize(w, h), folder + u'/' + entry});
    }
    std::sort(files.begin(), files.end(),
              [](const PngFile &a, const PngFile &b) { return a.size.width() * a.size.height() < b.size.width() * b.size.height(); });
    return files;
}

} // namespace

QIcon pictureIcon(const QString &folder, const QString &name)
{
    // The tray's sizes by name, without listing the folder: the tray asks often.
    QList<PngIconEngine::File> files;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        const QString png = QStringLiteral("%1/%2-%3.png").arg(folder, name).arg(size);
        if (QFile::exists(png))
            files.append({size, png});
    }
    // The icon takes ownership of the engine.
    if (!files.isEmpty())
        return QIcon(new PngIconEngine(std::move(files)));
    const QString svg = folder + u'/' + name + QStringLiteral(".svg");
    return QFileInfo(svg).isFile() ? QIcon(svg) : QIcon();
}

QPixmap picture(const QString &folder, const QString &name, QSize size, qreal ratio)
{
    const QList<PngFile> files = pngFiles(folder, name);
    if (files.isEmpty()) {
        const QString svg = folder + u'/' + name + QStringLiteral(".svg");
        return QFileInfo(svg).isFile() ? QIcon(svg).pixmap(size) : QPixmap();
    }
    // Rounded up to whole device pixels: 25 × 25 at a ratio of 1.25 is 31.25, so 32 × 32 is
    // wanted.
    const QSize wanted(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    const auto covers = std::find_if(files.begin(), files.end(), [&](const PngFile &file) {
        return file.size.width() >= wanted.width() && file.size.height() >= wanted.height();
    });
    // The list ascends by area, so the first file that covers is the smallest; when none does, the
    // last and largest is enlarged.
    QPixmap pixmap((covers != files.end() ? *covers : files.constLast()).path);
    if (pixmap.isNull())
        return {};
    if (pixmap.size() != wanted)
        pixmap = pixmap.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Set after scaling, which works in raw pixels; from here on the pixmap counts as size in
    // device-independent pixels.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
