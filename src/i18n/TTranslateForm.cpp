/*
 * Builds the language dialog in its constructor and carries a new choice through to storing it and
 * restarting the program. The list shows a language under a display name but keeps the name taken
 * from its file as item data, and the later steps work from that data through chosenLanguage.
 * Filling and selecting come before the signals are connected, so the constructor fills the
 * translators' box itself and then remembers the starting language. OK compares with that
 * remembered name and asks through the confirm service; a yes stores the choice and restarts, and
 * the dialog closes if the guarded run succeeds.
 */
#include "i18n/TTranslateForm.h"

#include "i18n/LanguageChoice.h"
#include "i18n/LanguageEngine.h"
#include "ui/EnterOnButton.h"
#include "ui/KeyboardAccess.h"
#include "ui/HandlerGuard.h"
#include "ui/ReadableColor.h"

#include <QComboBox>
#include <QEvent>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// Design sizes: the list and the box begin at ListX.
constexpr int ClientHeight = 227;
// The 1-pixel line, the bar's margins of 8 above and below and the 28-pixel buttons add up to it:
// 1 + 8 + 28 + 8 = 45. A change to one of those has to be made here too, as the gap above the line
// is computed from it.
constexpr int BarHeight = 45;
constexpr int ListX = 263;
constexpr int ListWidth = 350;
constexpr int ButtonWidth = 165;
constexpr int FontPixels = 16;

} // namespace

TTranslateForm::TTranslateForm(Services services, QWidget *parent)
    : QDialog(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("TranslateForm"));
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(m_services.icon);
    QFont font = this->font();
    font.setPixelSize(FontPixels);
    // Set before the children are made, so the copy of Label3's font taken below for the underline
    // already has this size.
    setFont(font);

    Label1 = new QLabel(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(false);
    ComboBox1->setFixedHeight(28);
    ComboBox1->setMinimumWidth(ListWidth);
    // As wide as the design, not as the longest name: the list opens wider when it must.
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Label2 = new QLabel(this);
    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setMinimumWidth(ListWidth);
    RichEdit1->setFixedHeight(130);
    RichEdit1->setReadOnly(true);
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette face = RichEdit1->palette();
    face.setColor(QPalette::Base, palette().color(QPalette::Button));
    RichEdit1->setPalette(face);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    Label3 = new QLabel(this);
    Label3->setTextFormat(Qt::PlainText);
    Label3->setCursor(Qt::PointingHandCursor);
    QFont link = Label3->font();
    link.setUnderline(true);
    Label3->setFont(link);
    // The design's blue where it reads; on a dark theme the theme's own link colour,
    // made as light as it must be.
    QPalette blue = Label3->palette();
    const QColor window = blue.color(QPalette::Window);
    const QColor designBlue(0, 0, 255);
    blue.setColor(QPalette::WindowText, contrastRatio(designBlue, window) >= ReadableContrast
                                            ? designBlue
                                            : readableOn(blue.color(QPalette::Link), window));
    Label3->setPalette(blue);
    Label3->installEventFilter(this);
    BitBtn1 = new QPushButton(this);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(this);
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // A button in a dialog is auto-default unless told otherwise, and Cancel would then take the
    // default role from OK on getting the focus.
    BitBtn2->setAutoDefault(false);
    for (QPushButton *button : {BitBtn1, BitBtn2}) {
        button->setMinimumWidth(ButtonWidth);
        button->setFixedHeight(28);
    }

    // Captions in the first column, the list and the box in the second (right of them
    // in a right-to-left language); the columns and the dialog grow for longer texts.
    auto *rows = new QGridLayout;
    rows->setContentsMargins(8, 5, 9, 0);
    rows->setHorizontalSpacing(0);
    rows->setVerticalSpacing(9);
    rows->setColumnMinimumWidth(0, ListX - 8);
    rows->addWidget(Label1, 0, 0, Qt::AlignTop);
    rows->addWidget(ComboBox1, 0, 1, Qt::AlignTop);
    rows->addWidget(Label2, 1, 0, Qt::AlignTop);
    rows->addWidget(RichEdit1, 1, 1);
    Label1->setContentsMargins(0, 3, 4, 0);
    Label2->setContentsMargins(0, 3, 4, 0);
    // The bar's buttons line up with the list; the link takes the caption column.
    auto *bar = new QGridLayout;
    bar->setContentsMargins(8, 8, 9, 8);
    bar->setHorizontalSpacing(0);
    bar->setColumnMinimumWidth(0, ListX - 8);
    bar->addWidget(Label3, 0, 0, Qt::AlignVCenter);
    auto *buttons = new QHBoxLayout;
    // 350 - 2 * 165 = 20 pixels: at their minimum widths the two buttons and this gap are just as
    // wide as the list above.
    buttons->setSpacing(ListWidth - 2 * ButtonWidth);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    bar->addLayout(buttons, 0, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(rows);
    // 172 is the height of the rows above: margin 5, list 28, spacing 9 and box 130. So 227 - 45 -
    // 172 leaves a gap of 10. A new height for the list or the box has to be carried into the 172
    // by hand.
    column->addSpacing(ClientHeight - BarHeight - 172);
    column->addWidget(line);
    column->addLayout(bar);

    setWindowTitle(translated(QStringLiteral("Language")));
    Label1->setText(translated(QStringLiteral("User Interface Language:")));
    Label2->setText(translated(QStringLiteral("Translated by:")));
    BitBtn1->setText(translated(QStringLiteral("OK")));
    BitBtn2->setText(translated(QStringLiteral("Cancel")));
    Label3->setText(translated(QStringLiteral("Contribute Translation")));
    // Screen readers name the list and the box by their captions; the link is reached
    // with Tab and opened with Space or Enter.
    Label1->setBuddy(ComboBox1);
    Label2->setBuddy(RichEdit1);
    RichEdit1->setAccessibleName(Label2->text());
    Label3->setFocusPolicy(Qt::StrongFocus);

    const LanguageEngine *language = m_services.language;
    const QString folder = language ? language->LanguageFolder() : QString();
    const QStringList found =
        LanguageChoice::languageItems(language ? language->LanguageFileList() : QStringList());
    // Each language is listed in its own name; the item's data is the language it stands for.
    QStringList shown;
    for (const QString &item : found)
        shown << LanguageChoice::shownName(item, folder);
    // The file names in the order of the list's rows. shownOrder gives indexes into shown, which
    // runs parallel to found; if it gives 1, 0, row 0 holds found.at(1). initialItem gets this
    // reordered list, so its answer can be used as a row number.
    QStringList items;
    for (const int i : LanguageChoice::shownOrder(shown)) {
        ComboBox1->addItem(shown.at(i), found.at(i));
        items << found.at(i);
    }
    ComboBox1->setCurrentIndex(LanguageChoice::initialItem(items, language ? language->CurrentLanguageName() : QString(),
                                                           language && !language->LanguagePath().isEmpty()));
    // Called by hand because the signal is not connected yet. The language at opening is read
    // after the selection is set, or OK would compare with the wrong row.
    ComboBox1Change();
    m_languageAtOpen = chosenLanguage();

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TTranslateForm::ComboBox1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TTranslateForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    pressFocusedButtonOnEnter(this);
    prepareKeyboardAccess(this);

    // Gives the dialog its final size now, with the texts and items in place; the centring below
    // reads rect() and would otherwise use a size from before the layout.
    layout()->activate();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TTranslateForm::~TTranslateForm() = default;

QString TTranslateForm::translated(const QString &text) const
{
    return m_services.translate ? m_services.translate(text) : text;
}

QString TTranslateForm::chosenLanguage() const
{
    // The item's data and not its visible text, which may be the language's own name. An empty
    // list has no current data and gives an empty string.
    return ComboBox1->currentData().toString();
}

void TTranslateForm::ComboBox1Change()
{
    const QString folder = m_services.language ? m_services.language->LanguageFolder() : QString();
    const QString names = LanguageChoice::translatorNames(chosenLanguage(), folder);
    RichEdit1->setPlainText(LanguageChoice::translatorLines(names).join(u'\n'));
}

void TTranslateForm::BitBtn1Click()
{
    const QString chosen = chosenLanguage();
    // Picking another language and then going back to the first counts as no change: nothing is
    // stored and no question is asked.
    if (chosen == m_languageAtOpen) {
        accept();
        return;
    }
    if (!m_services.confirm)
        return;
    // The choice is captured by value, since the answer may come after this method has returned
    // and its local is gone. A no leaves the dialog open with the selection as it is.
    m_services.confirm(this, translated(QStringLiteral("Restart Application?")), [this, chosen](bool yes) {
        if (yes)
            applyChoice(chosen);
    });
}

void TTranslateForm::applyChoice(const QString &chosen)
{
    // Storing comes before the restart, because the new copy reads the language at its start. If
    // storing throws, the restart is skipped. "German" is stored as "German.lang.txt".
    const bool done = runGuarded(
        [this, &chosen] {
            // "English" is stored as a file name too: it names no file and stops the
            // choice by the interface language at the next start.
            if (m_services.setLanguageFile)
                m_services.setLanguageFile(chosen + QStringLiteral(".lang.txt"));
            if (m_services.restart)
                m_services.restart();
        },
        m_services.reportError);
    // After a failure the dialog stays open, so the user can try again or cancel.
    if (done)
        accept();
}

void TTranslateForm::Label3Click()
{
    if (m_services.openUrl)
        m_services.openUrl(QUrl(QStringLiteral("https://") + m_services.serviceHost
                                + QStringLiteral("/blog/multilingual-software/")));
}

bool TTranslateForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Label3Click();
        return true;
    }
    // Key_Return is the main key and Key_Enter the one on the keypad. Returning true keeps the key
    // from the dialog, where Enter would press the default OK button.
    if (watched == Label3 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            Label3Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
