#include "platform/ActivityBackends.h"
#include "platform/ActivitySource.h"
#include "platform/DisplaySession.h"
#include "platform/UserNotice.h"
#include "platform/linux/IdleSources.h"
#include "platform/linux/X11Session.h"

namespace {

// Stands in where the desktop shows no activity at all.
class UnseenActivity final : public ActivitySource {
public:
    using ActivitySource::ActivitySource;
    bool canSeeActivity() const override { return false; }
    bool takeActivity() override { return false; }
    QString mechanism() const override { return {}; }
};

std::unique_ptr<ActivitySource> unseen(const char *why, QObject *parent)
{
    // The reason fills %1 as a value, so it stays untranslated.
    userNotice({QStringLiteral("%1: mouse and keyboard activity cannot be seen; the work time counts down without "
                               "idle detection"),
                {QString::fromUtf8(why)}});
    return std::make_unique<UnseenActivity>(parent);
}

} // namespace

// Null means X11 is usable, not failure; a failure gives a source whose canSeeActivity() is false.
std::unique_ptr<ActivitySource> createActivitySource(QObject *parent)
{
    switch (DisplaySession::current()) {
    case DisplaySession::Kind::X11:
        if (X11Session::qtDisplay() || X11Session::open())
            return nullptr; // the cursor and key backends serve
        return unseen("The X11 display cannot be opened", parent);
    case DisplaySession::Kind::Wayland:
        if (auto source = IdleSources::connectWayland(parent))
            return source;
        // Reached only when connectWayland gave null.
        if (auto source = IdleSources::connectMutter(parent))
            return source;
        return unseen("The Wayland compositor offers no idle notifications", parent);
    case DisplaySession::Kind::None:
        break;
    }
    return unseen("No X11 display and no Wayland compositor", parent);
}
