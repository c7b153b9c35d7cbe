#include "status/TForm2.h"

#include "core/TolvaneError.h"
#include "platform/WindowStacking.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "status/StatusAccessible.h"
#include "status/StatusLayout.h"
#include "status/TERD7SegmentLabel.h"
#include "ui/Fonts.h"
#include "ui/ScreenDpi.h"
#include "ui/StoredColor.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace {

const QColor LightYellow(255, 255, 128);
const QColor PausedRed(255, 0, 0);
const QColor CaptionGrey(128, 128, 128);
const QColor StripMaroon(128, 0, 0);

const QString NextRestCaption = QStringLiteral("Next Rest:");
const QString IdleTimeCaption = QStringLiteral("Idle Time:");

// Designed sizes at 96 pixels per inch.
constexpr int DesignClientWidth = 234;
constexpr int DesignClientHeight = 81;
constexpr int DesignNextRestWidth = 97;
constexpr int DesignIdleTimeWidth = 94;
constexpr int DesignLedMargin = 5;
constexpr int DesignMinimumWidth = 100;
// Flatter than this, the two rows' digits could no longer be read; a window of no
// height is never shown at all.
constexpr int DesignMinimumHeight = 44;
constexpr int DesignCaptionPixels = 16;
constexpr int DesignFormFontPixels = 11;
// "020:00": three minute digits, the colon, two second digits.
constexpr int LedCells = 6;

QWidget *makePanel(QWidget *parent, const QColor &color)
{
    auto *panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    setPaletteColor(panel, QPalette::Window, color);
    return panel;
}

QString spaced(const QString &caption)
{
    return u' ' + caption + u' ';
}

} // namespace

TForm2::TForm2(IniFile &settings, QString appName, Callbacks callbacks, QWidget *parent)
    : QWidget(parent), m_settings(settings), m_appName(std::move(appName)), m_callbacks(std::move(callbacks))
{
    // A tool window keeps the program off the taskbar; without a tray icon the
    // taskbar entry is the only way back to a minimised window, so keep it then.
    const bool tray = !m_callbacks.trayAvailable || m_callbacks.trayAvailable();
    setWindowFlags((tray ? Qt::Tool : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Tolvane"));
    setObjectName(QStringLiteral("Form2"));
    m_drag = new WindowDrag(this, *this, false, [this](const QPoint &topLeft) { moveWindow(topLeft); });

    if (m_callbacks.stacking) {
        m_stacking = m_callbacks.stacking;
    } else {
        m_ownStacking = std::make_unique<NoWindowStacking>();
        m_stacking = m_ownStacking.get();
    }

    m_pixelsPerInch = ScreenScale::pixelsPerInch(this);
    QFont formFont(QStringLiteral("Tahoma"));
    formFont.setPixelSize(ScaleDimension(DesignFormFontPixels));
    setFont(formFont);
    setMinimumSize(minimumShownSize());

    Panel5 = makePanel(this, StripMaroon);
    Panel1 = makePanel(this, Qt::black);
    Panel2 = makePanel(this, Qt::black);
    Panel3 = makePanel(Panel1, Qt::black);
    Panel4 = makePanel(Panel2, Qt::black);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel5->setObjectName(QStringLiteral("Panel5"));

    QFont captionFont(QStringLiteral("Tahoma"));
    captionFont.setBold(true);
    captionFont.setPixelSize(ScaleDimension(DesignCaptionPixels));
    for (QLabel **label : {&Label2, &Label3}) {
        *label = new QLabel(label == &Label2 ? Panel1 : Panel2);
        (*label)->setAutoFillBackground(true);
        (*label)->setAlignment(Qt::AlignCenter);
        (*label)->setFont(captionFont);
        QPalette palette = (*label)->palette();
        palette.setColor(QPalette::Window, LightYellow);
        palette.setColor(QPalette::WindowText, CaptionGrey);
        (*label)->setPalette(palette);
    }
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label2->setText(spaced(NextRestCaption));
    Label3->setText(spaced(IdleTimeCaption));
    NextRestLabelWidth = ScaleDimension(DesignNextRestWidth);
    IdleTimeLabelWidth = ScaleDimension(DesignIdleTimeWidth);
    WidestLabelWidth = std::max(NextRestLabelWidth, IdleTimeLabelWidth);
    LabelWidthInUse = NextRestLabelWidth;

    TimerStayOnTop = new QTimer(this);
    TimerStayOnTop->setInterval(500);
    connect(TimerStayOnTop, &QTimer::timeout, this, &TForm2::TimerStayOnTopTimer);

    resize(ScaleDimension(DesignClientWidth), ScaleDimension(DesignClientHeight));

    if (m_callbacks.formCreated)
        m_callbacks.formCreated();

    My7Seg1 = createLed(Panel3);
    My7Seg1->setObjectName(QStringLiteral("My7Seg1"));
    My7Seg2 = createLed(Panel4);
    My7Seg2->setObjectName(QStringLiteral("My7Seg2"));
    // A screen reader reads each LED as its caption and its count.
    installStatusAccessibility();
    My7Seg1->setAccessibleName(NextRestCaption);
    My7Seg2->setAccessibleName(IdleTimeCaption);
    placeParts();
}

TForm2::~TForm2() = default;

TERD7SegmentLabel *TForm2::createLed(QWidget *panel)
{
    // Mouse events are left unhandled by the label and reach this window.
    auto *led = new TERD7SegmentLabel(panel);
    led->setColor(Qt::black);
    led->setDigitCount(LedCells);
    // Unreadable colour texts already fall back to the defaults in the readers.
    led->setColorOff(colorFromStoredValue(Settings::segmentOffColor(m_settings), palette()));
    led->setColorOn(colorFromStoredValue(Settings::segmentOnColor(m_settings), palette()));
    return led;
}

int TForm2::ScaleDimension(int x) const
{
    return StatusLayout::ScaleDimension(x, m_pixelsPerInch);
}

QSize TForm2::minimumShownSize() const
{
    return {ScaleDimension(DesignMinimumWidth), ScaleDimension(DesignMinimumHeight)};
}

void TForm2::translateCaptions(const Translator &translate)
{
    const auto tr = [&translate](const QString &text) { return translate ? translate(text) : text; };
    Label2->setText(spaced(tr(NextRestCaption)));
    Label3->setText(spaced(tr(IdleTimeCaption)));
    My7Seg1->setAccessibleName(tr(NextRestCaption));
    My7Seg2->setAccessibleName(tr(IdleTimeCaption));
    m_stillHereTitle = tr(QStringLiteral("Still Here"));
    measureCaptions();
}

void TForm2::measureCaptions()
{
    const auto natural = [](const QLabel *label) {
        return QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2 * label->margin();
    };
    NextRestLabelWidth = natural(Label2);
    IdleTimeLabelWidth = natural(Label3);
    WidestLabelWidth = std::max(NextRestLabelWidth, IdleTimeLabelWidth);
}

void TForm2::restoreFromSettings(qint64 workPeriodMinutes, const std::function<void()> &clickStayOnTop)
{
    if (Settings::screenSnap(m_settings))
        setScreenSnap(true);
    if (Settings::stayOnTop(m_settings) && clickStayOnTop) {
        // The item writes the key again; a read-only file must not stop the start.
        guardedWrite(clickStayOnTop);
    }

    int height = Settings::height(m_settings).value_or(ScaleDimension(Settings::DefaultHeight));
    int width = Settings::width(m_settings).value_or(ScaleDimension(Settings::DefaultWidth));
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary) {
        // A stored size beyond the whole desktop would put the default place far off it.
        const QSize desktop = primary->virtualGeometry().size();
        height = std::min(height, desktop.height());
        width = std::min(width, desktop.width());
    }
    resize(width, height);

    // The bottom-right corner of the primary screen's work area.
    const QPoint defaultPlace =
        primary ? StatusLayout::bottomRightPlace(primary->availableGeometry(), size()) : QPoint(0, 0);

    SaatSifirla(workPeriodMinutes);

    m_saveSize = true;
    m_saveLeft = true;
    const std::optional<int> left = Settings::left(m_settings);
    m_defaultLeftPending = !left;
    moveWindow(QPoint(left.value_or(defaultPlace.x()), y()));
    // A hidden window hears of its move only when shown: save it now.
    savePlace(true);

    m_saveTop = true;
    const std::optional<int> top = Settings::top(m_settings);
    m_defaultTopPending = !top;
    moveWindow(QPoint(x(), top.value_or(defaultPlace.y())));
    savePlace(true);

    // The place is the program's and the frame's, even where it equals the one a new
    // window starts with (0, 0): moved only by Qt's move, the window manager is told
    // so and puts the frame's corner there instead of placing the window itself.
    move(pos());
    m_requestedPlace = pos();
}

void TForm2::SaatSifirla(qint64 workPeriodMinutes)
{
    const QString countdown = StatusLayout::minutesText(workPeriodMinutes) + QStringLiteral(":00");
    m_idleRow = Settings::showIdleTime(m_settings);
    if (m_idleRow) {
        LabelWidthInUse = WidestLabelWidth;
        setNextRestText(countdown);
        setIdleTimeText(QStringLiteral("000:00"));
    } else {
        LabelWidthInUse = NextRestLabelWidth;
        setNextRestText(countdown);
    }
    Panel2->setVisible(m_idleRow);
    Panel5->setVisible(m_idleRow);
    FormResize();
}

void TForm2::FormResize()
{
    if (m_saveSize) {
        guardedWrite([this] {
            Settings::setHeight(m_settings, height());
            Settings::setWidth(m_settings, width());
        });
    }
    placeParts();
    My7Seg1->setRedraw(true);
    My7Seg2->setRedraw(true);
    My7Seg1->update();
    My7Seg2->update();
}

void TForm2::placeParts()
{
    m_laidOutSize = size();
    const bool captions = StatusLayout::captionsVisible(width(), LabelWidthInUse, m_pixelsPerInch);
    const StatusLayout::Geometry g =
        StatusLayout::layout(size(), m_idleRow, captions, LabelWidthInUse, ScaleDimension(DesignLedMargin));

    Panel1->setGeometry(g.row1);
    Panel2->setGeometry(g.row2);
    Panel5->setGeometry(g.strip);
    Label2->setVisible(captions);
    Label3->setVisible(captions);
    Label2->setGeometry(g.inRow1.label);
    Label3->setGeometry(g.inRow2.label);
    Panel3->setGeometry(g.inRow1.ledPanel);
    Panel4->setGeometry(g.inRow2.ledPanel);
    My7Seg1->setGeometry(g.inRow1.led);
    if (m_idleRow)
        My7Seg2->setGeometry(g.inRow2.led);

    // Only the first row's LED is measured; both get the same stroke.
    const int thickness = StatusLayout::ledThickness(g.inRow1.led.size());
    My7Seg1->setThickness(thickness);
    My7Seg2->setThickness(thickness);
}

void TForm2::setNextRestText(const QString &text)
{
    showLedText(My7Seg1, text);
}

void TForm2::setIdleTimeText(const QString &text)
{
    showLedText(My7Seg2, text);
}

void TForm2::showLedText(TERD7SegmentLabel *led, const QString &text)
{
    // Every character takes a cell. A longer count (below zero, or 1000 minutes and
    // more) gets more, narrower cells rather than losing its last digits.
    led->setDigitCount(std::max(LedCells, static_cast<int>(text.size())));
    led->setText(text);
}

void TForm2::setEngineEnabledLook(bool enabled)
{
    const QColor color = enabled ? LightYellow : PausedRed;
    setAutoFillBackground(true);
    for (QWidget *widget : {static_cast<QWidget *>(this), Panel1, Panel2, static_cast<QWidget *>(Label2),
                            static_cast<QWidget *>(Label3)})
        setPaletteColor(widget, QPalette::Window, color);
}

void TForm2::setStatusText(const QString &text, bool announce)
{
    m_statusText = text;
    if (!announce)
        return; // read on query; the count itself never sends events
    QAccessibleEvent window(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&window);
    QAccessibleEvent led(My7Seg1, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&led);
}

void TForm2::setLedColors(const QColor &on, const QColor &off)
{
    for (TERD7SegmentLabel *led : {My7Seg1, My7Seg2}) {
        led->setColorOn(on);
        led->setColorOff(off);
    }
}

void TForm2::guardedWrite(const std::function<void()> &write)
{
    try {
        write();
        m_writeFailing = false;
    } catch (const TolvaneError &error) {
        // One report per run of failures: a drag would otherwise raise one per pixel.
        if (m_writeFailing)
            return;
        m_writeFailing = true;
        if (m_callbacks.reportError) {
            // Reported from the event loop, not from inside a move or resize.
            QTimer::singleShot(0, this, [this, message = error.message()] { m_callbacks.reportError(message); });
        }
    }
}
