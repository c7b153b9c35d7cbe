#pragma once

#include "online/FeedbackMessage.h"
#include "online/FeedbackServices.h"

#include <QDialog>

class ChoicePanel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The feedback form: like or dislike, a message and an optional e-mail address,
// posted to the web service. Success closes it; a failure keeps every input so the
// user can send again. While a post is under way nothing can be changed or sent
// twice and the cursor shows it is busy, but the event loop keeps running, so the
// break timer keeps its count.
class TFeedbackForm final : public QDialog {
    Q_OBJECT

public:
    static constexpr int DesignClientWidth = 525;
    static constexpr int DesignClientHeight = 326;
    static constexpr int MaxMessageLength = 10000;
    static constexpr int MaxEmailLength = 100;

    explicit TFeedbackForm(FeedbackServices services, QWidget *parent = nullptr);
    ~TFeedbackForm() override;

    ChoicePanel *Panel4 = nullptr; // "I like it!"
    ChoicePanel *Panel5 = nullptr; // "I dislike it!"
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // Send

    FeedbackMessage::Choice choice() const;
    bool isPosting() const { return m_posting; }

public slots:
    void Image1Click(); // select like
    void Image2Click(); // select dislike
    void BitBtn1Click(); // send

public:
    // Escape and the close box: not while a post is under way.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void FormCreate();
    void limitMessage();
    void setPosting(bool posting);
    void postFinished(const PostOutcome &outcome);
    QString tr_(const QString &text) const;
    // Returns at once; `closed` runs once the box has been closed.
    void message(QMessageBox::Icon icon, const QString &title, const QString &text, std::function<void()> closed = {});

    FeedbackServices m_services;
    bool m_posting = false;
};
