#pragma once

#include <QWidget>

class QLabel;

// With the alert on every monitor: a plain window of the alert's colour and text
// over another monitor's work area. It has no buttons, never takes the keyboard,
// and goes when the alert is dismissed or closed.
class AlertCover final : public QWidget {
    Q_OBJECT
public:
    AlertCover(const QString &text, const QString &idea, const QRect &workArea, QWidget *alert);

    QLabel *Label1 = nullptr; // the alert's text
    QLabel *Label3 = nullptr; // its break idea, when it has one
};
