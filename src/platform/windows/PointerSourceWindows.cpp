#include "platform/ActivityBackends.h"
#include "platform/ActivitySource.h"
#include "platform/PointerSource.h"

#include <windows.h>

namespace {

class CursorPosition final : public PointerSource {
public:
    std::optional<QPoint> cursorPosition() override
    {
        POINT p{};
        // Fails on a locked workstation or a desktop switched away from.
        if (!GetCursorPos(&p))
            return std::nullopt;
        return QPoint(int(p.x), int(p.y));
    }
};

} // namespace

std::unique_ptr<PointerSource> createPointerSource()
{
    return std::make_unique<CursorPosition>();
}

// The cursor and key sources see all activity on Windows.
std::unique_ptr<ActivitySource> createActivitySource(QObject *)
{
    return nullptr;
}
