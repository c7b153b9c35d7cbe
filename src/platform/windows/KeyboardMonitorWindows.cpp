#include "platform/ActivityBackends.h"
#include "platform/KeyboardMonitor.h"

#include <windows.h>

namespace {

bool isMouseButton(int vk)
{
    return vk == VK_LBUTTON || vk == VK_RBUTTON || vk == VK_MBUTTON || vk == VK_XBUTTON1 || vk == VK_XBUTTON2;
}

// Windows tells other programs' key presses only to hooks (which run on every key,
// in our process) or when asked. Asking costs one call per virtual key, about 250
// calls per tick, with no wakeup of its own: the tick polls.
class AsyncKeyPoll final : public KeyboardMonitor {
public:
    using KeyboardMonitor::KeyboardMonitor;
    bool anyKeyDown() override
    {
        // VK_CANCEL (3) is Ctrl+Break, a key; 0x07 and the undefined codes read as up.
        for (int vk = VK_CANCEL; vk <= 0xFE; ++vk) {
            if (isMouseButton(vk))
                continue;
            // The high bit: down now. The low bit (pressed since the last call) would
            // count a press from before the previous tick.
            if (GetAsyncKeyState(vk) & 0x8000)
                return true;
        }
        return false;
    }
    bool needsPolling() const override { return true; }
};

} // namespace

std::unique_ptr<KeyboardMonitor> createKeyboardMonitor(QObject *parent)
{
    return std::make_unique<AsyncKeyPoll>(parent);
}
