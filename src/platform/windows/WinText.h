#pragma once

// Small helpers the Windows backend's files share: wide strings and handles.
#include <QString>

#include <windows.h>

#include <string>

namespace WinText {

inline std::wstring wide(const QString &text)
{
    return text.toStdWString();
}

inline QString fromWide(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

// The message of a Win32 error code, on one line.
QString errorText(DWORD code);

// The current user's security identifier as text ("S-1-5-21-..."); empty when unreadable.
QString currentUserSid();

} // namespace WinText

// Closes a kernel handle when it goes out of scope.
class WinHandle {
public:
    WinHandle() = default;
    explicit WinHandle(HANDLE h) : m_h(h) {}
    ~WinHandle()
    {
        if (valid())
            CloseHandle(m_h);
    }
    WinHandle(const WinHandle &) = delete;
    WinHandle &operator=(const WinHandle &) = delete;
    bool valid() const { return m_h && m_h != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_h; }
    HANDLE release()
    {
        HANDLE h = m_h;
        m_h = nullptr;
        return h;
    }

private:
    HANDLE m_h = nullptr;
};
