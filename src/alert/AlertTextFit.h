#pragma once

#include <QObject>

class QLabel;

// The alert's text and its break idea at the largest size at which all of each
// shows, followed on every resize, so a long text is never cut at the top and
// bottom. Dismiss halves both.
class AlertTextFit : public QObject {
    Q_OBJECT
public:
    // idea: null when there is none. The labels are the window's, as this is.
    AlertTextFit(QLabel &text, QLabel *idea, int textPixels, int ideaPixels, QObject *parent);

    void fitText();
    // The window has its half size: the largest sizes halve, the idea's room with them.
    void halve();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitIdea();
    static void fit(QLabel &label, int largest);

    QLabel &m_text;
    QLabel *m_idea = nullptr;
    int m_textPixels = 0;
    int m_ideaPixels = 0;
};
