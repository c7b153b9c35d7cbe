/*
 * Gives Qt's accessibility layer its texts for the LED labels and the status window. A factory is
 * handed a class name and an object and answers with a small adapter for the two widget classes it
 * knows. The adapters keep no copy of any text; they ask the widget at each query.
 */
#include "status/StatusAccessible.h"

#include "status/TERD7SegmentLabel.h"
#include "status/TForm2.h"

#include <QAccessibleWidget>

namespace {

class LedAccessible final : public QAccessibleWidget {
public:
    explicit LedAccessible(TERD7SegmentLabel *led) : QAccessibleWidget(led, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const auto *led = static_cast<const TERD7SegmentLabel *>(widget());
        if (t == QAccessible::Name) {
            const QString caption = led->accessibleName().trimmed();
            return caption.isEmpty() ? led->Text() : QString(caption + u' ' + led->Text());
        }
        if (t == QAccessible::Value)
            return led->Text();
        return QAccessibleWidget::text(t);
    }
};

class StatusWindowAccessible final : public QAccessibleWidget {
public:
    explicit StatusWindowAccessible(TForm2 *form) : QAccessibleWidget(form, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return static_cast<const TForm2 *>(widget())->statusText();
        return QAccessibleWidget::text(t);
    }
};

// A null result leaves the object to other factories and to Qt's built-in interfaces. The name has
// to match before each cast, because static_cast itself checks nothing.
QAccessibleInterface *statusFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("TERD7SegmentLabel"))
        return new LedAccessible(static_cast<TERD7SegmentLabel *>(object));
    if (className == QLatin1String("TForm2"))
        return new StatusWindowAccessible(static_cast<TForm2 *>(object));
    return nullptr;
}

} // namespace

void installStatusAccessibility()
{
    // The initializer of a function-local static runs on the first call only.
    static const bool installed = [] {
        QAccessible::installFactory(statusFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
