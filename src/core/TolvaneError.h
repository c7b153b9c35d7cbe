#pragma once

#include <QString>
#include <stdexcept>

// The one exception type logic code raises; the handler boundary shows its message.
class TolvaneError : public std::runtime_error {
public:
    explicit TolvaneError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};
