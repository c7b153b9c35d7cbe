#pragma once

#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QString>

// An icon drawn at several sizes, one PNG file each, that reads a file only when a
// size is asked for and keeps only the last picture made. Qt's own engine decodes
// every file when the icon is made; for the tray icon and the menu's icons that
// is some 35 KiB an icon, held for the whole run, for pictures mostly never shown.
class PngIconEngine final : public QIconEngine {
public:
    struct File {
        int size = 0; // the picture is size × size pixels
        QString path;
    };
    explicit PngIconEngine(QList<File> files);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    // The smallest file at least as large as size, else the largest.
    const File *bestFor(const QSize &size) const;

    QList<File> m_files; // ascending by size
    QSize m_cachedSize;
    QIcon::Mode m_cachedMode = QIcon::Normal;
    QPixmap m_cached;
};
