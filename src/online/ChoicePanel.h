#pragma once

#include <QFrame>
#include <QPixmap>

class QLabel;

// One of the feedback form's two choice panels: a picture and a caption on a panel
// that shows whether it is selected and reports clicks on any part of it. It takes the
// keyboard focus (Tab), Space or Enter choose it, and a screen reader reads it as a
// radio button named by its caption.
class ChoicePanel final : public QFrame {
    Q_OBJECT

public:
    ChoicePanel(const QPixmap &picture, const QString &caption, QWidget *parent = nullptr);

    QString caption() const;
    void setCaption(const QString &caption);
    // Selected: highlight colours and a lowered bevel; otherwise button face, raised.
    void setSelectedLook(bool selected);
    bool isSelected() const { return m_selected; }

    QLabel *image() const { return m_image; }

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QLabel *m_image = nullptr;
    QLabel *m_caption = nullptr;
    bool m_selected = false;
};
