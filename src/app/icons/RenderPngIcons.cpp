// render-png-icons OUT_FOLDER SVG...: writes each picture as OUT_FOLDER/<name>-<size>.png
// at the tray's usual sizes. Run at build time, so the tray program loads plain PNGs
// and never needs the SVG icon engine.
#include <QGuiApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: render-png-icons OUT_FOLDER SVG...\n");
        return 2;
    }
    for (const QString &svg : args.mid(2)) {
        QSvgRenderer renderer(svg);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "render-png-icons: cannot read %s\n", qUtf8Printable(svg));
            return 1;
        }
        for (const int size : {16, 22, 24, 32, 48, 64}) {
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            painter.end();
            const QString out = QStringLiteral("%1/%2-%3.png").arg(args.at(1), QFileInfo(svg).completeBaseName()).arg(size);
            if (!image.save(out, "PNG")) {
                std::fprintf(stderr, "render-png-icons: cannot write %s\n", qUtf8Printable(out));
                return 1;
            }
        }
    }
    return 0;
}
