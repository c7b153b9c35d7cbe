/*
 * Builds the time-left window and keeps its two LED rows laid out, coloured and supplied with
 * text. The constructor creates the panels, captions and LEDs, and restoreFromSettings then
 * applies the stored options, size and place. SaatSifirla chooses between one row and two, resets
 * the texts and goes through FormResize, the path a user's resize takes too. Both end in
 * placeParts, which works from the current size, the idle-row flag and the caption width in use.
 */
#include "status/TForm2.h"

#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "status/FloatingRequest.h"
#include "status/StatusAccessible.h"
#include "status/StatusLayout.h"
#include "status/StatusLook.h"
#include "status/StatusRows.h"
#include "status/StayOnTopKeeper.h"
#include "status/TERD7SegmentLabel.h"
#include "ui/ScreenDpi.h"
#include "ui/StoredColor.h"

#include <QAccessible>
#include <QLabel>
#include <QTimer>
#include <algorithm>

namespace {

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

QString spaced(const QString &caption)
{
    return u' ' + caption + u' ';
}

} // namespace

// The callbacks parameter is moved from, so later initialisers read m_callbacks. That relies on
// the header declaring m_callbacks before m_taskbar and m_placeStore, and m_placeStore before
// m_placement, because members are initialised in declaration order.
TForm2::TForm2(IniFile &settings, QString appName, Callbacks callbacks, QWidget *parent)
    : QWidget(parent), m_settings(settings), m_appName(std::move(appName)), m_callbacks(std::move(callbacks)),
      m_taskbar(*this, m_callbacks.trayAvailable), m_placeStore(settings, m_callbacks.reportError),
      m_placement(*this, settings, m_placeStore)
{
    setWindowFlags(m_taskbar.windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Tolvane"));
    setObjectName(QStringLiteral("Form2"));
    m_drag = new WindowDrag(this, *this, false, [this](const QPoint &topLeft) { m_placement.moveTo(topLeft); });

    // Has to come before the first ScaleDimension call, which would otherwise scale by the
    // member's initial 96.
    m_pixelsPerInch = ScreenScale::pixelsPerInch(this);
    QFont formFont(QStringLiteral("Tahoma"));
    formFont.setPixelSize(ScaleDimension(DesignFormFontPixels));
    setFont(formFont);
    setMinimumSize(minimumShownSize());
    m_floating = std::make_unique<FloatingRequest>(*this, m_callbacks.askToFloat, minimumShownSize());

    using StatusLook::makePanel;
    Panel5 = makePanel(this, StatusLook::StripMaroon);
    Panel1 = makePanel(this, Qt::black);
    Panel2 = makePanel(this, Qt::black);
    Panel3 = makePanel(Panel1, Qt::black);
    Panel4 = makePanel(Panel2, Qt::black);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel5->setObjectName(QStringLiteral("Panel5"));

    Label2 = StatusLook::makeCaption(Panel1, ScaleDimension(DesignCaptionPixels));
    Label3 = StatusLook::makeCaption(Panel2, ScaleDimension(DesignCaptionPixels));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label2->setText(spaced(NextRestCaption));
    Label3->setText(spaced(IdleTimeCaption));
    // Provisional widths, used until measureCaptions replaces them with those of the actual texts.
    NextRestLabelWidth = ScaleDimension(DesignNextRestWidth);
    IdleTimeLabelWidth = ScaleDimension(DesignIdleTimeWidth);
    WidestLabelWidth = std::max(NextRestLabelWidth, IdleTimeLabelWidth);
    LabelWidthInUse = NextRestLabelWidth;

    m_stayOnTop = new StayOnTopKeeper(*this, m_callbacks.stacking);
    TimerStayOnTop = m_stayOnTop->timer();
    connect(TimerStayOnTop, &QTimer::timeout, this, &TForm2::TimerStayOnTopTimer);

    // The window is still hidden, so Qt holds the resize event back until it is shown. FormResize,
    // which dereferences both LEDs, therefore does not run here.
    resize(ScaleDimension(DesignClientWidth), ScaleDimension(DesignClientHeight));

    // My7Seg1 and My7Seg2 are still null at this point, so the callback must not set LED texts or
    // colours.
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
    // Also records the laid-out size, by which resizeEvent recognises the resize delivered on
    // showing and does not save it.
    placeParts();
}

// Defined here because the unique_ptr to FloatingRequest needs the complete type to delete it, and
// the header only declares that class.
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

// An empty translator leaves the captions in English. The accessible names go without the blanks
// that pad the visible captions. The new widths reach the rows only when SaatSifirla next picks
// LabelWidthInUse, so a language change needs that call to follow.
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
    NextRestLabelWidth = StatusRows::naturalWidth(Label2);
    IdleTimeLabelWidth = StatusRows::naturalWidth(Label3);
    WidestLabelWidth = std::max(NextRestLabelWidth, IdleTimeLabelWidth);
}

void TForm2::restoreFromSettings(qint64 workPeriodMinutes, const std::function<void()> &clickStayOnTop)
{
    if (Settings::screenSnap(m_settings))
        setScreenSnap(true);
    if (Settings::stayOnTop(m_settings) && clickStayOnTop) {
        // The item writes the key again; a read-only file must not stop the start.
        m_placeStore.guarded(clickStayOnTop);
    }
    // The size is restored before SaatSifirla, whose layout uses size() as it stands then; the
    // default place is kept until the rows are done.
    const QPoint defaultPlace =
        m_placement.restoreSize(ScaleDimension(Settings::DefaultWidth), ScaleDimension(Settings::DefaultHeight));
    SaatSifirla(workPeriodMinutes);
    m_placement.restorePlace(defaultPlace);
}

void TForm2::SaatSifirla(qint64 workPeriodMinutes)
{
    const QString countdown = StatusLayout::minutesText(workPeriodMinutes) + QStringLiteral(":00");
    m_idleRow = Settings::showIdleTime(m_settings);
    if (m_idleRow) {
        // Both rows share one caption width, so neither caption is cut and the LEDs line up: with
        // the designed widths, max(97, 94) gives 97.
        LabelWidthInUse = WidestLabelWidth;
        setNextRestText(countdown);
        setIdleTimeText(QStringLiteral("000:00"));
    } else {
        LabelWidthInUse = NextRestLabelWidth;
        setNextRestText(countdown);
    }
    // Panel4 and My7Seg2 are descendants of Panel2 and disappear with it.
    Panel2->setVisible(m_idleRow);
    Panel5->setVisible(m_idleRow);
    // Called directly because switching a row changes the layout even when the window's size stays
    // the same, and then no resize event would come.
    FormResize();
}

void TForm2::FormResize()
{
    m_placeStore.sizeChanged(size());
    placeParts();
    // A resized label marks only its geometry for recalculation, so the picture has to be marked
    // here as well. setRedraw also cancels the changed-cells-only shortcut, and since it merely
    // sets a flag, update() has to request the paint.
    My7Seg1->setRedraw(true);
    My7Seg2->setRedraw(true);
    My7Seg1->update();
    My7Seg2->update();
}

void TForm2::placeParts()
{
    m_laidOutSize = size();
    const StatusRows rows{Panel1, Panel2, Panel5, Panel3, Panel4, Label2, Label3, My7Seg1, My7Seg2};
    rows.place(size(), m_idleRow, LabelWidthInUse, m_pixelsPerInch, ScaleDimension(DesignLedMargin));
}

void TForm2::setNextRestText(const QString &text)
{
    showLedText(My7Seg1, text);
}

void TForm2::setIdleTimeText(const QString &text)
{
    showLedText(My7Seg2, text);
}

// "999:59" has six characters and keeps six cells, while "1000:00" has seven and gets seven. An
// empty or shorter text still leaves six, and the count shrinks back once a long text is over.
void TForm2::showLedText(TERD7SegmentLabel *led, const QString &text)
{
    // Every character takes a cell. A longer count (below zero, or 1000 minutes and
    // more) gets more, narrower cells rather than losing its last digits.
    led->setDigitCount(std::max(LedCells, static_cast<int>(text.size())));
    led->setText(text);
}

void TForm2::setEngineEnabledLook(bool enabled)
{
    setAutoFillBackground(true);
    StatusLook::showEngineState({this, Panel1, Panel2, Label2, Label3}, enabled);
}

// The text is stored before the events go out, so a screen reader that asks in response gets the
// new line. Besides the window's description, the name of the Next Rest LED is reported as
// changed.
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
