/*
 * Builds a fixed-size dialog, checks what the user entered and hands it to a poster supplied from
 * outside. Sending starts in BitBtn1Click, which validates the input and locks the form, and ends
 * in postFinished, which unlocks it and either accepts the dialog or leaves it open with its text
 * for another try. The shared state is m_posting: while it is set, choosing, sending and closing
 * have no effect. The controls must exist before FormCreate runs, because it reads their English
 * captions back from the widgets to translate them.
 */
#include "online/TFeedbackForm.h"

#include "online/ChoicePanel.h"
#include "ui/EnterOnButton.h"
#include "ui/KeyboardAccess.h"
#include "ui/Fonts.h"
#include "ui/OpenMessages.h"
#include "ui/Pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

using FeedbackMessage::Choice;

namespace {

QWidget *strip(QWidget *parent, int height)
{
    auto *widget = new QWidget(parent);
    widget->setFixedHeight(height);
    return widget;
}

} // namespace

TFeedbackForm::TFeedbackForm(FeedbackServices services, QWidget *parent)
    : QDialog(parent), m_services(std::move(services))
{
    // Calling an empty std::function throws, and BitBtn1Click calls beep without a check.
    if (!m_services.beep)
        m_services.beep = [] { QApplication::beep(); };
    buildControls();
    FormCreate();
    pressFocusedButtonOnEnter(this);
    prepareKeyboardAccess(this);
}

TFeedbackForm::~TFeedbackForm()
{
    // The override cursor belongs to the whole application, so a form destroyed during a post must
    // give it back. With no post running this does nothing.
    setPosting(false);
}

QString TFeedbackForm::tr_(const QString &text) const
{
    return m_services.translate ? m_services.translate(text) : text;
}

void TFeedbackForm::buildControls()
{
    // CustomizeWindowHint drops the default title bar buttons, so just the hints listed here
    // apply.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(DesignClientWidth, DesignClientHeight);
    setFont(pixelFont(13));
    const QString icons = m_services.programFolder + QStringLiteral("/icons");
    const QPixmap like = picture(icons, QStringLiteral("like"), QSize(32, 32), devicePixelRatioF());
    const QPixmap dislike = picture(icons, QStringLiteral("dislike"), QSize(32, 32), devicePixelRatioF());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QWidget *Panel3 = strip(this, 46);
    auto *choices = new QHBoxLayout(Panel3);
    choices->setContentsMargins(4, 4, 4, 4);
    Panel4 = new ChoicePanel(like, FeedbackMessage::LikeCaption, Panel3);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel5 = new ChoicePanel(dislike, FeedbackMessage::DislikeCaption, Panel3);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    choices->addWidget(Panel4);
    choices->addWidget(Panel5);
    connect(Panel4, &ChoicePanel::clicked, this, &TFeedbackForm::Image1Click);
    connect(Panel5, &ChoicePanel::clicked, this, &TFeedbackForm::Image2Click);
    layout->addWidget(Panel3);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 6, 8, 4);
    body->setSpacing(4);
    Label1 = new QLabel(QStringLiteral("We would really appreciate your feedback."), this);
    Label1->setFont(pixelFont(16));
    Label2 = new QLabel(QStringLiteral("What did you like or dislike?"), this);
    Label2->setFont(pixelFont(13, true));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(pixelFont(13));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of typing a tab character.
    Memo1->setTabChangesFocus(true);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TFeedbackForm::limitMessage);
    body->addWidget(Label1);
    body->addWidget(Label2);
    // The message box takes whatever height the fixed strips and labels leave.
    body->addWidget(Memo1, 1);
    layout->addLayout(body, 1);

    QWidget *Panel1 = strip(this, 30);
    auto *emailRow = new QHBoxLayout(Panel1);
    emailRow->setContentsMargins(8, 2, 8, 2);
    Label3 = new QLabel(QStringLiteral("Include my e-mail:"), Panel1);
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(pixelFont(13));
    Edit1->setMaxLength(MaxEmailLength);
    emailRow->addWidget(Label3, 0, Qt::AlignVCenter);
    emailRow->addWidget(Edit1, 1);
    layout->addWidget(Panel1);

    QWidget *Panel2 = strip(this, 40);
    auto *buttons = new QHBoxLayout(Panel2);
    buttons->setContentsMargins(8, 3, 8, 3);
    BitBtn1 = new QPushButton(QStringLiteral("Send"), Panel2);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFixedSize(180, 34);
    BitBtn1->setFont(pixelFont(13, true));
    BitBtn1->setDefault(true);
    BitBtn1->setIcon(pictureIcon(icons, QStringLiteral("feedback")));
    connect(BitBtn1, &QPushButton::clicked, this, &TFeedbackForm::BitBtn1Click);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    layout->addWidget(Panel2);

    // Plain text keeps a translated caption that looks like markup from being rendered as such.
    for (QLabel *label : {Label1, Label2, Label3})
        label->setTextFormat(Qt::PlainText);
    Memo1->setFocus();
}

void TFeedbackForm::FormCreate()
{
    // The pattern is translated before the name goes in, so the lookup text is the same for every
    // product.
    setWindowTitle(tr_(QStringLiteral("%1 feedback")).arg(m_services.productName));
    Label1->setText(tr_(Label1->text()));
    Label2->setText(tr_(Label2->text()));
    Label3->setText(tr_(Label3->text()));
    BitBtn1->setText(tr_(BitBtn1->text()));
    Panel4->setCaption(tr_(Panel4->caption()));
    Panel5->setCaption(tr_(Panel5->caption()));
    // Screen readers name the message and address boxes by the captions above and beside them.
    Label2->setBuddy(Memo1);
    Label3->setBuddy(Edit1);
    Memo1->setAccessibleName(Label2->text());
    Edit1->setAccessibleName(Label3->text());
}

void TFeedbackForm::limitMessage()
{
    // Document positions are UTF-16 units of the plain text, the unit of the limit.
    QTextCursor cursor = Memo1->textCursor();
    // With the text 5 units over the limit and the cursor at 40, units 35 to 40 go, which is the
    // end of what was just typed or pasted.
    const auto cut = FeedbackMessage::excessCut(Memo1->toPlainText(), cursor.position(), MaxMessageLength);
    if (cut.from == cut.to)
        return;
    cursor.setPosition(static_cast<int>(cut.from));
    cursor.setPosition(static_cast<int>(cut.to), QTextCursor::KeepAnchor);
    // This fires textChanged again; the nested call finds that the text fits and returns, so the
    // recursion stops there.
    cursor.removeSelectedText();
}

Choice TFeedbackForm::choice() const
{
    // The two click handlers keep at most one panel selected. None is possible only until the
    // first choice, as no handler clears both.
    if (Panel4->isSelected())
        return Choice::Like;
    if (Panel5->isSelected())
        return Choice::Dislike;
    return Choice::None;
}

void TFeedbackForm::Image1Click()
{
    // setPosting does not disable the panels, so the choice is held still here while a post runs.
    if (m_posting)
        return;
    Panel4->setSelectedLook(true);
    Panel5->setSelectedLook(false);
}

void TFeedbackForm::Image2Click()
{
    if (m_posting)
        return;
    Panel5->setSelectedLook(true);
    Panel4->setSelectedLook(false);
}

void TFeedbackForm::BitBtn1Click()
{
    if (m_posting)
        return;
    const QString feedback =
        FeedbackMessage::feedbackText(choice(), Panel4->caption(), Panel5->caption(), Memo1->toPlainText());
    // Empty means no choice and a blank message; a choice alone is enough to send.
    if (feedback.isEmpty()) {
        m_services.beep();
        return;
    }
    // The address is optional: when blank it skips the check and its field is left out.
    const QString email = Edit1->text().trimmed();
    if (!email.isEmpty() && !FeedbackMessage::IsValidEmail(email)) {
        message(QMessageBox::Critical, tr_(QStringLiteral("Failure")), tr_(QStringLiteral("Invalid e-mail address!")));
        return;
    }
    const QStringList fields =
        FeedbackMessage::fields(m_services.appName, m_services.appVersion, feedback, email);
    // A missing poster takes the ordinary failure path; the form is not locked yet, so the
    // unlocking there changes nothing.
    if (!m_services.post) {
        postFinished(PostOutcome{false, QString(), QStringLiteral("no poster")});
        return;
    }
    // The lock comes before the call: if the poster answered at once, locking afterwards would
    // leave the form locked for good.
    setPosting(true);
    // Passing the form as context matters because the callback holds a bare pointer to it and must
    // not run once it is gone.
    m_services.post(FeedbackMessage::ServicePath, fields, this,
                    [this](const PostOutcome &outcome) { postFinished(outcome); });
}

void TFeedbackForm::postFinished(const PostOutcome &outcome)
{
    // Unlocking first takes the wait cursor away before a message box opens.
    setPosting(false);
    // Message boxes show line breaks as LF; the texts are the same.
    if (outcome.ok && FeedbackMessage::isAccepted(outcome.reply)) {
        // The dialog is accepted through the closed callback, not directly after opening the box.
        message(QMessageBox::Information, tr_(QStringLiteral("Success")),
                tr_(QStringLiteral("Your feedback is received.")) + QStringLiteral("\n\n")
                    + tr_(QStringLiteral("Thank you!")),
                [this] { accept(); });
        return;
    }
    // Both a failed exchange and any answer other than "OK" arrive here. The error text is not
    // shown.
    message(QMessageBox::Critical, tr_(QStringLiteral("Failure")),
            tr_(QStringLiteral("Something went wrong. Your feedback could not be delivered.")) + QStringLiteral("\n\n")
                + tr_(QStringLiteral("Please try again later.")));
}

void TFeedbackForm::setPosting(bool posting)
{
    // Override cursors form a stack, so each set needs exactly one restore. Without this return,
    // the destructor's call after a finished post would take away a cursor set elsewhere.
    if (posting == m_posting)
        return;
    m_posting = posting;
    BitBtn1->setEnabled(!posting);
    Memo1->setReadOnly(posting);
    Edit1->setReadOnly(posting);
    if (posting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFeedbackForm::message(QMessageBox::Icon icon, const QString &title, const QString &text,
                            std::function<void()> closed)
{
    // A supplied showMessage has to return only after the box is closed, since closed runs right
    // behind it.
    if (m_services.showMessage) {
        m_services.showMessage(icon, title, text);
        if (closed)
            closed();
        return;
    }
    openMessage(this, icon, title, text, std::move(closed));
}

void TFeedbackForm::reject()
{
    // Escape comes here without passing through closeEvent, so the posting check is needed in
    // both.
    if (!m_posting)
        QDialog::reject();
}

void TFeedbackForm::closeEvent(QCloseEvent *event)
{
    if (m_posting) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
