#include "i18n/TTranslateForm.h"

#include "i18n/LanguageChoice.h"
#include "i18n/LanguageEngine.h"
#include "ui/EnterOnButton.h"
#include "ui/HandlerGuard.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

constexpr int ClientWidth = 622;
constexpr int ClientHeight = 227;
constexpr int BarHeight = 45;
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
    setFixedSize(ClientWidth, ClientHeight);
    QFont font = this->font();
    font.setPixelSize(FontPixels);
    setFont(font);

    Label1 = new QLabel(this);
    Label1->setGeometry(8, 8, 250, 24);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(false);
    ComboBox1->setGeometry(263, 5, 350, 28);
    Label2 = new QLabel(this);
    Label2->setGeometry(8, 45, 250, 24);
    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setGeometry(263, 42, 350, 130);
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
    line->setGeometry(0, ClientHeight - BarHeight, ClientWidth, 1);
    const int barY = ClientHeight - BarHeight + 9;
    Label3 = new QLabel(this);
    Label3->setGeometry(8, barY + 4, 250, 24);
    Label3->setTextFormat(Qt::PlainText);
    Label3->setCursor(Qt::PointingHandCursor);
    QFont link = Label3->font();
    link.setUnderline(true);
    Label3->setFont(link);
    QPalette blue = Label3->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label3->setPalette(blue);
    Label3->installEventFilter(this);
    BitBtn1 = new QPushButton(this);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setGeometry(263, barY, 165, 28);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(this);
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BitBtn2->setGeometry(448, barY, 165, 28);
    BitBtn2->setAutoDefault(false);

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
    QStringList items;
    for (const int i : LanguageChoice::shownOrder(shown)) {
        ComboBox1->addItem(shown.at(i), found.at(i));
        items << found.at(i);
    }
    ComboBox1->setCurrentIndex(LanguageChoice::initialItem(items, language ? language->CurrentLanguageName() : QString(),
                                                           language && !language->LanguagePath().isEmpty()));
    ComboBox1Change();
    m_languageAtOpen = chosenLanguage();

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TTranslateForm::ComboBox1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TTranslateForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    pressFocusedButtonOnEnter(this);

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
    if (chosen == m_languageAtOpen) {
        accept();
        return;
    }
    if (!m_services.confirm)
        return;
    m_services.confirm(this, translated(QStringLiteral("Restart Application?")), [this, chosen](bool yes) {
        if (yes)
            applyChoice(chosen);
    });
}

void TTranslateForm::applyChoice(const QString &chosen)
{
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
    if (watched == Label3 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            Label3Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
