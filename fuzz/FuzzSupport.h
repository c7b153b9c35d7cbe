#pragma once

// Small helpers shared by the fuzz targets: a scratch folder for the run, reading
// the input as a few numbers, and a loud stop when an invariant breaks.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Fuzz {

// One scratch folder for the whole run; libFuzzer calls the target in one process.
inline const QString &scratch()
{
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(bytes);
}

// Stops the run with a message libFuzzer shows beside the input that broke it.
[[noreturn]] inline void broken(const char *what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void check(bool ok, const char *what)
{
    if (!ok)
        broken(what);
}

// Reads numbers from the front of the input; past its end they read as zero.
class Reader {
public:
    Reader(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    template <typename T>
    T take()
    {
        T value{};
        const size_t n = std::min(sizeof(T), m_size - m_at);
        std::memcpy(&value, m_data + m_at, n);
        m_at += n;
        return value;
    }

    QByteArray rest() const
    {
        return QByteArray(reinterpret_cast<const char *>(m_data + m_at), static_cast<qsizetype>(m_size - m_at));
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// A hash of the input to pick from fixed choices while the input itself stays a
// plain file, so real files serve as seeds as they are.
inline size_t pick(const QByteArray &input, size_t choices, size_t salt = 0)
{
    size_t h = 1469598103934665603ull ^ salt;
    for (const char c : input)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return choices ? h % choices : 0;
}

} // namespace Fuzz
