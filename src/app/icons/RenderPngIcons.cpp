// render-png-icons OUT_FOLDER [--sizes SIZE,...] SVG...: writes each picture as PNGs
// into OUT_FOLDER, at the tray's usual sizes unless --sizes names others for the
// SVGs after it. A size is N (N × N, written as <name>-N.png) or WxH (written as
// <name>-WxH.png). Run at build time, so the programs load plain PNGs and never
// need the SVG icon engine (the Windows Qt has none).
#include <QGuiApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <optional>

namespace {

const QList<QSize> TraySizes{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};

// Nothing when a size does not read.
std::optional<QList<QSize>> parseSizes(const QString &text)
{
    QList<QSize> sizes;
    for (const QString &one : text.split(u',')) {
        const QStringList parts = one.split(u'x');
        bool okW = false;
        bool okH = parts.size() == 1;
        const int w = parts.value(0).toInt(&okW);
        const int h = parts.size() == 2 ? parts.at(1).toInt(&okH) : w;
        if (!okW || !okH || parts.size() > 2 || w <= 0 || h <= 0 || w > 4096 || h > 4096)
            return std::nullopt;
        sizes.append(QSize(w, h));
    }
    return sizes;
}

QString fileName(const QString &folder, const QString &name, const QSize &size)
{
    const QString suffix = size.width() == size.height() ? QString::number(size.width())
                                                           : QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    return QStringLiteral("%1/%2-%3.png").arg(folder, name, suffix);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: render-png-icons OUT_FOLDER [--sizes SIZE,...] SVG...\n");
        return 2;
    }
    QList<QSize> sizes = TraySizes;
    for (qsizetype i = 2; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--sizes")) {
            const auto parsed = parseSizes(args.value(++i));
            if (!parsed) {
                std::fprintf(stderr, "render-png-icons: sizes are N or WxH, comma-separated\n");
                return 2;
            }
            sizes = *parsed;
            continue;
        }
        const QString &svg = args.at(i);
        QSvgRenderer renderer(svg);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "render-png-icons: cannot read %s\n", qUtf8Printable(svg));
            return 1;
        }
        for (const QSize &size : std::as_const(sizes)) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            painter.end();
            const QString out = fileName(args.at(1), QFileInfo(svg).completeBaseName(), size);
            if (!image.save(out, "PNG")) {
                std::fprintf(stderr, "render-png-icons: cannot write %s\n", qUtf8Printable(out));
                return 1;
            }
        }
    }
    return 0;
}
