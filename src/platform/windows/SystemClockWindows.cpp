#include "platform/Clock.h"

#include <windows.h>

namespace {

using QueryTimeVoid = VOID(WINAPI *)(PULONGLONG);

// Looked up at run time: QueryInterruptTime came with Windows 10.
QueryTimeVoid interruptTimeFunction()
{
    static const QueryTimeVoid function = [] {
        HMODULE module = GetModuleHandleW(L"kernelbase.dll");
        return module ? reinterpret_cast<QueryTimeVoid>(
                            reinterpret_cast<void *>(GetProcAddress(module, "QueryInterruptTime")))
                      : nullptr;
    }();
    return function;
}

} // namespace

// The interrupt time runs on through a suspend; the unbiased one stops while the
// machine sleeps. Their difference is the time spent asleep. Both count in 100 ns.
std::optional<std::chrono::milliseconds> SystemClock::timeSuspended() const
{
    const QueryTimeVoid queryInterrupt = interruptTimeFunction();
    ULONGLONG unbiased = 0;
    ULONGLONG interrupt = 0;
    if (!queryInterrupt || !QueryUnbiasedInterruptTime(&unbiased))
        return std::nullopt;
    queryInterrupt(&interrupt);
    if (interrupt < unbiased)
        return std::chrono::milliseconds{0};
    return std::chrono::milliseconds((interrupt - unbiased) / 10000);
}
