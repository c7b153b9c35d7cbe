// tolvane-sound FILE: plays one sound file from its start to its end and exits.
// Exit code 0 when the whole sound was played; anything else when it could not be:
// no sound output, a file that is missing or cannot be decoded. The program beside
// it answers a failure with the default beep and stops a sound by ending this
// process. Windows plays WAV itself (PlaySound) and MP3 through the media control
// interface, so this process links no decoder of its own.
#include "platform/RegularFile.h"

#include <QFile>
#include <QString>

#include <windows.h>

#include <io.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

enum Exit { Played = 0, PlayFailed = 1, BadArguments = 2, NoOutput = 3, NoDecoders = 4, TookTooLong = 5 };

// The limit for a sound whose length cannot be read, or a longer one.
constexpr std::chrono::hours LongestSound{24};
// Slack after the sound's own length before a stalled output counts as a failure.
constexpr std::chrono::seconds EndSlack{30};

int fail(Exit code, const char *message)
{
    std::fprintf(stderr, "tolvane-sound: %s\n", message);
    return code;
}

using Clock = std::chrono::steady_clock;
std::atomic<Clock::rep> g_deadline{0};

// Ends the process when the sound is not over by the deadline: a stalled output
// blocks the playing call, and nothing else could interrupt it. A later call moves
// the deadline.
void startWatchdog(std::chrono::milliseconds limit)
{
    const bool first = g_deadline.exchange((Clock::now() + limit).time_since_epoch().count()) == 0;
    if (!first)
        return;
    std::thread([] {
        for (;;) {
            const Clock::time_point deadline{Clock::duration(g_deadline.load())};
            if (Clock::now() >= deadline)
                break;
            std::this_thread::sleep_until(deadline);
        }
        std::fflush(stderr);
        std::_Exit(fail(TookTooLong, "the sound did not end in time"));
    }).detach();
}

// A RIFF WAVE file with a format and a data chunk, read without any sound output:
// a file that cannot play is told apart from a machine that cannot play.
bool looksLikeWave(const QString &path)
{
    // The header first: mmio would otherwise walk a large file of zeros chunk by chunk.
    QFile head(path);
    if (!head.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = head.read(12);
    if (header.size() != 12 || !header.startsWith("RIFF") || !header.endsWith("WAVE"))
        return false;
    head.close();
    HMMIO file = mmioOpenW(const_cast<wchar_t *>(reinterpret_cast<const wchar_t *>(path.utf16())), nullptr,
                           MMIO_READ | MMIO_DENYWRITE);
    if (!file)
        return false;
    MMCKINFO riff = {};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    MMCKINFO chunk = {};
    bool ok = mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) == MMSYSERR_NOERROR;
    chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    ok = ok && mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) == MMSYSERR_NOERROR && chunk.cksize >= 16;
    ok = ok && mmioAscend(file, &chunk, 0) == MMSYSERR_NOERROR;
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    ok = ok && mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) == MMSYSERR_NOERROR;
    mmioClose(file, 0);
    return ok;
}

int playWave(const QString &path)
{
    startWatchdog(LongestSound);
    // SND_NODEFAULT: a file Windows cannot play is a failure, not the default sound.
    if (!PlaySoundW(reinterpret_cast<const wchar_t *>(path.utf16()), nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT))
        return fail(PlayFailed, "the sound cannot be played");
    return Played;
}

int mci(const QString &command, QString *answer = nullptr)
{
    wchar_t buffer[128] = {};
    const MCIERROR error = mciSendStringW(reinterpret_cast<const wchar_t *>(command.utf16()), buffer,
                                          UINT(std::size(buffer)), nullptr);
    if (answer)
        *answer = QString::fromWCharArray(buffer);
    return int(error);
}

int playMp3(const QString &path)
{
    startWatchdog(std::chrono::seconds(30));
    // A path holds no double quote on Windows, so quoting it is enough.
    if (mci(QStringLiteral("open \"%1\" type mpegvideo alias sound").arg(path)) != 0)
        return fail(NoDecoders, "MP3 cannot be decoded on this system");
    QString length;
    mci(QStringLiteral("set sound time format milliseconds"));
    const bool known = mci(QStringLiteral("status sound length"), &length) == 0 && length.toLongLong() > 0;
    startWatchdog(known ? std::chrono::milliseconds(length.toLongLong()) + EndSlack
                        : std::chrono::duration_cast<std::chrono::milliseconds>(LongestSound));
    const int error = mci(QStringLiteral("play sound wait"));
    mci(QStringLiteral("close sound"));
    return error == 0 ? Played : fail(PlayFailed, "the sound cannot be played");
}

} // namespace

int main()
{
    // The wide command line: the ANSI one loses names outside the code page.
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2)
        return fail(BadArguments, "usage: tolvane-sound FILE");
    const QString path = QString::fromWCharArray(argv[1]);
    LocalFree(argv);

    // Opened only as a regular file first: a pipe or device named as the sound would
    // otherwise block or never end.
    QString reason;
    const int fd = RegularFile::openForReading(path, &reason);
    if (fd < 0) {
        std::fprintf(stderr, "tolvane-sound: cannot read \"%s\": %s\n", qUtf8Printable(path), qUtf8Printable(reason));
        return BadArguments;
    }
    _close(fd);
    const bool mp3 = path.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive);
    if (!mp3 && !looksLikeWave(path))
        return fail(PlayFailed, "the sound cannot be played");
    if (waveOutGetNumDevs() == 0)
        return fail(NoOutput, "no sound output");
    return mp3 ? playMp3(path) : playWave(path);
}
