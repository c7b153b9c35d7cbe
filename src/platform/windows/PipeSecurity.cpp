#include "platform/windows/PipeSecurity.h"
#include "platform/windows/WinText.h"

#include <aclapi.h>
#include <sddl.h>

namespace {

std::vector<unsigned char> currentUser()
{
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw))
        return {};
    const WinHandle token(raw);
    DWORD size = 0;
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    if (size == 0 || !GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size))
        return {};
    return buffer;
}

} // namespace

namespace PipeSecurity {

std::wstring pipePath(const QString &name)
{
    return WinText::wide(QStringLiteral("\\\\.\\pipe\\") + name);
}

Descriptor userOnlyDescriptor(QString &error)
{
    const QString sid = WinText::currentUserSid();
    if (sid.isEmpty()) {
        error = QStringLiteral("cannot read the current user");
        return {};
    }
    // GA: the user may connect and add instances; nobody else may do either.
    const std::wstring sddl = WinText::wide(QStringLiteral("O:%1D:P(A;;GA;;;%1)").arg(sid));
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
        error = WinText::errorText(GetLastError());
        return {};
    }
    return Descriptor(descriptor);
}

bool ownedByCurrentUser(HANDLE handle)
{
    const std::vector<unsigned char> user = currentUser();
    if (user.empty())
        return false;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(handle, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor)
        != ERROR_SUCCESS)
        return false;
    const Descriptor held(descriptor);
    return owner && EqualSid(owner, reinterpret_cast<const TOKEN_USER *>(user.data())->User.Sid);
}

} // namespace PipeSecurity
