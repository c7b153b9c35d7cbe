/*
 * Builds a small black window with a fixed panel in its middle and falling characters in the
 * margin round it. The constructor makes the controls, sets their translated texts, settles the
 * layouts and only then measures the window for the animation. From then on a timer drives the
 * drawing: each step changes cells in an off-screen picture, the changed cells are marked for
 * repainting, and the paint event copies them to the window. Links, menu entries and error boxes
 * go out through the callables in m_services, some of which may be empty.
 */
#include "about/TAboutBox.h"

#include "about/AboutLinks.h"
#include "about/PopupBelowButton.h"
#include "ui/EnterOnButton.h"
#include "ui/KeyboardAccess.h"
#include "ui/Fonts.h"
#include "ui/OpenMessages.h"
#include "ui/Pictures.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QLabel>
#include <QRandomGenerator>
#include <QTimer>

#include <chrono>

namespace {

const QString kRainCharacters = QStringLiteral("qrn");
// Design sizes.
constexpr int ButtonWidth = 122;
constexpr int ButtonHeight = 33;
constexpr int TaglinePixels = 14;

} // namespace

// m_services is declared before m_rain and m_popupGuard, so it is already filled when their
// initialisers look into it. The parameter services has been moved from by then and must not be
// read there.
TAboutBox::TAboutBox(AboutServices services, QWidget *parent)
    : QDialog(parent),
      m_services(std::move(services)),
      m_rain(kRainCharacters, m_services.random ? m_services.random
                                                : RainAnimation::Random([](int bound) {
                                                      // The upper end is excluded, as
                                                      // RainAnimation::Random asks: a bound of 3 gives 0,
                                                      // 1 or 2.
                                                      return int(QRandomGenerator::global()->bounded(bound));
                                                  })),
      m_popupGuard(m_services.tickCount ? m_services.tickCount : PopupRepeatGuard::TickSource([] {
          using namespace std::chrono;
          // A steady clock does not jump when the system time is set. The cut to 32 bits wraps
          // after about 49.7 days, which PopupRepeatGuard::TickSource permits.
          return quint32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
      }))
{
    if (!m_services.showError) {
        m_services.showError = [this](const QString &title, const QString &text) {
            openMessage(this, QMessageBox::Critical, title, text);
        };
    }
    // The controls must exist before FormCreate, which writes into them through their pointers.
    buildControls();
    FormCreate();
    pressFocusedButtonOnEnter(this);
    prepareKeyboardAccess(this);
}

TAboutBox::~TAboutBox()
{
    // Covers a box destroyed without passing through done. The timer is a child object, deleted
    // only after m_rain and m_surface are gone.
    tmTimer->stop();
}

QString TAboutBox::tr_(const QString &text) const
{
    // Without a translator the English text, which is also the lookup key, is shown as it is.
    return m_services.translate ? m_services.translate(text) : text;
}

void TAboutBox::buildControls()
{
    // CustomizeWindowHint drops the default title bar buttons, so only the title and the close
    // button named here remain.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Every pixel is painted from the animation's picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Child widgets inherit this palette; those that need other colours set their own further
    // down.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);
    setFont(pixelFont(13));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Without its own background the panel would let the animation of the window behind it show
    // through.
    Panel1->setAutoFillBackground(true);

    const QString icons = m_services.programFolder + QStringLiteral("/icons");
    const qreal ratio = devicePixelRatioF();
    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedSize(344, 105);
    Image2->setScaledContents(true);
    Image2->setPixmap(picture(icons, QStringLiteral("banner"), Image2->size(), ratio));
    // Drawn over the picture rather than in it, so that it can be translated.
    Tagline = new QLabel(Image2);
    Tagline->setObjectName(QStringLiteral("Tagline"));
    // Two lines where one does not hold the translation: the banner keeps its size.
    Tagline->setGeometry(106, 66, 232, 38);
    // The label spans x 106 to 338 and y 66 to 104, just inside the 344 x 105 banner.
    Tagline->setWordWrap(true);
    Tagline->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Tagline->setFont(pixelFont(TaglinePixels));
    QPalette tagline = Tagline->palette();
    tagline.setColor(QPalette::WindowText, QColor(0x9c, 0xc4, 0xea));
    Tagline->setPalette(tagline);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The 32 pixel icon plus a one pixel frame on either side makes 34.
    Image1->setFixedSize(34, 34);
    Image1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image1->setAlignment(Qt::AlignCenter);

    Label2 = new QLabel(Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFixedWidth(290);
    Label2->setMinimumHeight(40);
    Label2->setFont(pixelFont(16));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setTextFormat(Qt::PlainText);

    BitBtn1 = new QPushButton(Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setMinimumWidth(ButtonWidth);
    BitBtn1->setFixedHeight(ButtonHeight);
    BitBtn1->setFont(pixelFont(16));
    BitBtn1->setDefault(true);
    QPalette okPalette = BitBtn1->palette();
    okPalette.setColor(QPalette::ButtonText, Qt::black);
    okPalette.setColor(QPalette::Button, QColor(0xe8, 0xe8, 0xe8));
    BitBtn1->setPalette(okPalette);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    BitBtn2 = new QPushButton(Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setMinimumWidth(ButtonWidth);
    BitBtn2->setFixedHeight(ButtonHeight);
    BitBtn2->setFont(pixelFont(16));
    // An auto-default button takes over as the default when it gets the focus; this leaves that
    // role with OK.
    BitBtn2->setAutoDefault(false);
    // White text wants a dark face; right-to-left puts the arrow after the caption.
    QPalette infoPalette = BitBtn2->palette();
    infoPalette.setColor(QPalette::ButtonText, Qt::white);
    infoPalette.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    BitBtn2->setPalette(infoPalette);
    BitBtn2->setLayoutDirection(Qt::RightToLeft);
    BitBtn2->setIcon(QIcon(picture(icons, QStringLiteral("arrowdown"), QSize(10, 10), ratio)));
    BitBtn2->setIconSize(QSize(10, 10));
    connect(BitBtn2, &QPushButton::clicked, this, &TAboutBox::BitBtn2Click);

    Label5 = new QLabel(Panel1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setFixedHeight(20);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setTextFormat(Qt::PlainText);
    QFont linkFont = pixelFont(11);
    linkFont.setUnderline(true);
    Label5->setFont(linkFont);
    setPaletteColor(Label5, QPalette::WindowText, QColor(0x00, 0xff, 0x00));
    setPaletteColor(Label5, QPalette::ButtonText, QColor(0x00, 0xff, 0x00));
    Label5->setCursor(Qt::PointingHandCursor);
    // The link is reached with Tab and opened with Space or Enter as with a click.
    Label5->setFocusPolicy(Qt::StrongFocus);
    // A QLabel has no clicked signal, so eventFilter turns its mouse and key events into
    // Label5Click.
    Label5->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    // The English menu captions are replaced by their translations in FormCreate.
    Credits1 = PopupMenu1->addAction(QStringLiteral("Credits..."), this, &TAboutBox::Credits1Click);
    Howtouninstall1 = PopupMenu1->addAction(QStringLiteral("How to uninstall..."), this, &TAboutBox::Howtouninstall1Click);
    LicensePrivacyPolicy1 = PopupMenu1->addAction(QStringLiteral("License..."), this, &TAboutBox::LicensePrivacyPolicy1Click);

    tmTimer = new QTimer(this);
    tmTimer->setObjectName(QStringLiteral("tmTimer"));
    connect(tmTimer, &QTimer::timeout, this, &TAboutBox::RainTick);

    layOut();

    auto *drag = new WindowDrag(this, *this, false);
    // Label5 and the two buttons are not in this list; they answer clicks themselves.
    drag->watch({this, Panel1, Image1, Label2, Image2});
}

// The sizes add up to the design size when no caption needs more room. The name row is the widest:
// 9 + 34 + 6 + 290 + 11 = 350, and 48 on each side gives 446. Downwards the panel takes 1 + 105 +
// 16 + 40 + 62 + 33 + 12 + 20 + 2 = 291, and the margins of 42 and 41 give 374.
void TAboutBox::layOut()
{
    // The panel in the window's middle, the margin round it for the animation; the
    // buttons grow for a longer caption and the window with them, mirrored in a
    // right-to-left language.
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(48, 42, 48, 41);
    // The window follows its layout's size hint, so the user cannot resize it, but a longer text
    // can.
    window->setSizeConstraint(QLayout::SetFixedSize);
    window->addWidget(Panel1);

    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 1, 0, 2);
    panel->setSpacing(0);
    panel->addWidget(Image2, 0, Qt::AlignHCenter);
    panel->addSpacing(16);
    auto *name = new QHBoxLayout;
    name->setContentsMargins(9, 0, 11, 0);
    name->setSpacing(6);
    name->addWidget(Image1, 0, Qt::AlignTop);
    name->addWidget(Label2, 0, Qt::AlignTop);
    name->addStretch(1);
    panel->addLayout(name);
    panel->addSpacing(62);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(49, 0, 49, 0);
    buttons->setSpacing(6);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);
    panel->addLayout(buttons);
    panel->addSpacing(12);
    panel->addWidget(Label5);
}

void TAboutBox::FormCreate()
{
    // The text is looked up with %1 still in it, so one translation serves whatever the product
    // name is.
    setWindowTitle(tr_(QStringLiteral("About %1")).arg(m_services.productName));
    if (!m_services.appIcon.isNull())
        Image1->setPixmap(m_services.appIcon.pixmap(QSize(32, 32)));
    Label2->setText(m_services.productName + u' ' + m_services.appVersion);
    Tagline->setText(tr_(QStringLiteral("stand up, look away, breathe")));
    Label5->setText(m_services.serviceHost);
    Label5->setToolTip(AboutLinks::homePage(m_services.serviceHost));
    BitBtn1->setText(tr_(QStringLiteral("OK")));
    BitBtn2->setText(tr_(QStringLiteral("Info")));
    Credits1->setText(tr_(QStringLiteral("Credits...")));
    Howtouninstall1->setText(tr_(QStringLiteral("How to uninstall...")));
    LicensePrivacyPolicy1->setText(tr_(QStringLiteral("License...")));
    // The animation covers the window at the size its texts gave it.
    layout()->activate();
    // Layouts otherwise settle on a later event, and StartRain would measure the window as it was
    // before the texts were set.
    Panel1->layout()->activate();
    StartRain();
}

void TAboutBox::StartRain()
{
    // The only place where m_bitmapSize is set. ResetRain and paintEvent reuse it, so the animated
    // area keeps this size even if the window grows later.
    m_bitmapSize = frameGeometry().size();
    m_rain.start(m_bitmapSize.width(), m_bitmapSize.height());
    m_surface.reset(m_bitmapSize, devicePixelRatioF());
    // At 50 ms a step, a drop of speed 1 falls 20 rows a second, and one of speed 3 moves a row
    // every 150 ms.
    tmTimer->start(AnimationIntervalMs);
}

// Picture and drops are reset together: fresh drops over an old picture would leave characters
// behind that no tail comes to erase.
void TAboutBox::ResetRain()
{
    m_surface.reset(m_bitmapSize, devicePixelRatioF());
    m_rain.reset();
    update();
}

void TAboutBox::RainTick()
{
    m_rain.tick(m_surface);
    repaintChanged();
}

// Joins a changed cell to the one before it when it lies directly below with the same left edge
// and width. For example, a cell at (16, 36) of 8 x 12 has its bottom at 47; if the next one
// starts at x 16, y 48, the two become one update of 8 x 24. Only neighbours in the list are
// joined, and the upper one must come first.
void TAboutBox::repaintChanged()
{
    // A drop's dimmed cell and its head lie one above the other: one rectangle
    // for both halves the rectangles the window system has to copy.
    const QRect hidden = Panel1->geometry();
    // Starts empty with width 0, so the first cell is not joined to it and the first flush does
    // nothing.
    QRect pending;
    const auto flush = [this, &hidden, &pending] {
        // Cells under the panel are hidden by it: Qt would clip them away anyway.
        if (!pending.isEmpty() && !hidden.contains(pending))
            update(pending);
    };
    for (const QRect &cell : m_surface.takeChanged()) {
        if (pending.left() == cell.left() && pending.width() == cell.width() && pending.bottom() + 1 == cell.top()) {
            pending.setBottom(cell.bottom());
            continue;
        }
        flush();
        pending = cell;
    }
    // The loop flushes a rectangle only when the next one begins, so the last is still waiting
    // here.
    flush();
}

// The window is marked opaque, so Qt clears nothing beforehand and every pixel of the region has
// to be painted here.
void TAboutBox::paintEvent(QPaintEvent *event)
{
    // A window moved to a screen of another scale starts the picture afresh at its ratio.
    if (!qFuzzyCompare(m_surface.devicePixelRatio(), devicePixelRatioF())) {
        m_surface.reset(m_bitmapSize, devicePixelRatioF());
        m_rain.reset();
    }
    QPainter painter(this);
    const QImage &picture = m_surface.image();
    const qreal ratio = picture.devicePixelRatio();
    for (const QRect &rect : event->region()) {
        const QRect fromPicture = rect.intersected(QRect(QPoint(0, 0), m_surface.size()));
        if (!fromPicture.isEmpty()) {
            // The target is in window pixels but the source in the picture's own pixels. At a
            // ratio of 1.5, the window rectangle (16, 36) of 8 x 24 is read from (24, 54) of 12 x
            // 36.
            const QRectF source(fromPicture.x() * ratio, fromPicture.y() * ratio, fromPicture.width() * ratio,
                                fromPicture.height() * ratio);
            painter.drawImage(QRectF(fromPicture), picture, source);
        }
        // Only a window larger than the animated area has pixels outside it.
        if (fromPicture != rect) {
            for (const QRect &outside : QRegion(rect).subtracted(fromPicture))
                painter.fillRect(outside, Qt::black);
        }
    }
}

void TAboutBox::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The resize event sent when a window is first shown has no valid old size; it passes by and
    // leaves the run begun by StartRain alone.
    if (event->oldSize().isValid() && event->oldSize() != event->size())
        ResetRain();
}

// OK, Escape and the close button all arrive here, since accept and reject both call done.
void TAboutBox::done(int result)
{
    // Not one step after the window has closed.
    tmTimer->stop();
    QDialog::done(result);
}

void TAboutBox::BitBtn2Click()
{
    // Returns at once, so the animation goes on behind the open menu. If the menu closed at 1000
    // ms, a press at 1030 is swallowed, while one at 1200 opens it again.
    PopupBelowButton(BitBtn2, PopupMenu1, m_popupGuard);
}

void TAboutBox::openLink(const QString &address) const
{
    // The browser's own failures are not the about box's business: not checked.
    if (m_services.openUrl)
        m_services.openUrl(QUrl(address));
}

void TAboutBox::Label5Click()
{
    openLink(AboutLinks::homePage(m_services.serviceHost));
}

void TAboutBox::Credits1Click()
{
    openLink(AboutLinks::creditsPage(m_services.serviceHost));
}

void TAboutBox::Howtouninstall1Click()
{
    openLink(AboutLinks::uninstallPage(m_services.serviceHost));
}

void TAboutBox::LicensePrivacyPolicy1Click()
{
    const QString file = AboutLinks::licenseFile(m_services.programFolder);
    // isFile is also false for a folder of that name, which is then reported as not found.
    if (!QFileInfo(file).isFile()) {
        m_services.showError(tr_(QStringLiteral("License")), tr_(QStringLiteral("File not found!")));
        return;
    }
    // The desktop's default viewer for text files, given the file's full path.
    if (m_services.openUrl)
        m_services.openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label5) {
        // Acts on the release of the left button only; other buttons go on to the base class.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            Label5Click();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                Label5Click();
                // Consumes the key. Passed on, Enter would reach the dialog, press the default OK
                // button and close the box.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
