#pragma once

#include <QString>
#include <memory>

// Whether the program starts when the user logs in. Linux: an entry in the user's
// XDG autostart folder, honoured by the common desktops; Windows: a value under the
// user's Run key.
class StartAtLogin {
public:
    virtual ~StartAtLogin() = default;
    virtual bool isEnabled() const = 0;
    // Writes or removes the entry; false when that failed (the entry is then as before).
    virtual bool setEnabled(bool on) = 0;
    // Where the entry lives, for messages.
    virtual QString location() const = 0;
};

// The entry named after appId that starts programFile, shown to the user as name.
std::unique_ptr<StartAtLogin> createStartAtLogin(const QString &appId, const QString &name,
                                                 const QString &programFile);
