// tolvane-sound FILE: plays one sound file from its start to its end and exits.
// Exit code 0 when the whole sound was played; anything else when it could not be:
// no sound output (no sound server), no decoders (an MP3 where the sound library
// was built without MP3), a file that is missing or cannot be decoded. The program
// beside it answers a failure with the default beep and stops a sound by ending
// this process.
//
// Decoding and the sound server's client live only in this short-lived process, so
// the program that sits in the tray all day never maps them, and a crash inside
// them costs one sound.
#include "platform/RegularFile.h"

#include <pulse/error.h>
#include <pulse/simple.h>
#include <sndfile.h>

#include <QFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

enum Exit { Played = 0, PlayFailed = 1, BadArguments = 2, NoOutput = 3, NoDecoders = 4, TookTooLong = 5 };

using Clock = std::chrono::steady_clock;

// Opening the file and reaching the sound server take well under this; a server
// that accepts the connection but never answers is a failure.
constexpr std::chrono::seconds StartLimit{30};
// Slack after the sound's own length before a stalled output counts as a failure.
constexpr std::chrono::seconds EndSlack{30};
// The sound server's buffer for the stream.
constexpr pa_usec_t BufferUsec = 200'000;
// The limit for a sound whose length the file does not tell, or a longer one.
constexpr std::chrono::hours LongestSound{24};

int fail(Exit code, const char *message)
{
    std::fprintf(stderr, "tolvane-sound: %s\n", message);
    return code;
}

// Ends the process when the sound is not over by its deadline: a write or drain to
// a stalled sound server blocks, and nothing else could interrupt it.
class Watchdog {
public:
    explicit Watchdog(Clock::duration limit) : m_deadline(Clock::now() + limit), m_thread([this] { watch(); }) {}
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    void restart(Clock::duration limit)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_deadline = Clock::now() + limit;
        }
        m_changed.notify_one();
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_done) {
            if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout && !m_done &&
                Clock::now() >= m_deadline) {
                std::fflush(stderr);
                std::_Exit(fail(TookTooLong, "the sound did not end in time"));
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Clock::time_point m_deadline;
    bool m_done = false;
    std::thread m_thread; // last: starts once the members it reads exist
};

bool canDecodeMp3()
{
    int count = 0;
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
    for (int i = 0; i < count; ++i) {
        SF_FORMAT_INFO info{};
        info.format = i;
        if (sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info) == 0 &&
            (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG)
            return true;
    }
    return false;
}

struct SndfileCloser {
    void operator()(SNDFILE *file) const { sf_close(file); }
};
struct PulseCloser {
    void operator()(pa_simple *stream) const { pa_simple_free(stream); }
};

Clock::duration soundLength(const SF_INFO &info)
{
    if (info.frames <= 0 || info.frames == SF_COUNT_MAX)
        return LongestSound;
    const double seconds = static_cast<double>(info.frames) / info.samplerate;
    if (seconds >= std::chrono::duration<double>(LongestSound).count())
        return LongestSound;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

int play(const char *path, Watchdog &watchdog)
{
    // Opened only as a regular file: a FIFO or device named as the sound would
    // otherwise block the open or never end.
    QString reason;
    const int fd = RegularFile::openForReading(QFile::decodeName(path), &reason);
    if (fd < 0) {
        std::fprintf(stderr, "tolvane-sound: cannot read \"%s\": %s\n", path, qUtf8Printable(reason));
        return BadArguments;
    }
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open_fd(fd, SFM_READ, &info, SF_TRUE));
    if (!file) {
        std::fprintf(stderr, "tolvane-sound: cannot play \"%s\": %s\n", path, sf_strerror(nullptr));
        if (sf_error(nullptr) == SF_ERR_UNRECOGNISED_FORMAT && !canDecodeMp3())
            return fail(NoDecoders, "no audio decoders are installed for MP3");
        return PlayFailed;
    }
    if (info.channels < 1 || static_cast<unsigned>(info.channels) > PA_CHANNELS_MAX || info.samplerate < 1 ||
        static_cast<unsigned>(info.samplerate) > PA_RATE_MAX)
        return fail(PlayFailed, "the sound's channels or sample rate cannot be played");

    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(info.samplerate),
                              static_cast<uint8_t>(info.channels)};
    // A short buffer: the server's default of about two seconds would keep this process,
    // and the end of the sound, waiting that much longer on sinks that follow it.
    pa_buffer_attr buffer{};
    buffer.maxlength = buffer.prebuf = buffer.minreq = buffer.fragsize = static_cast<uint32_t>(-1);
    buffer.tlength = static_cast<uint32_t>(pa_usec_to_bytes(BufferUsec, &format));
    int error = 0;
    const std::unique_ptr<pa_simple, PulseCloser> output(pa_simple_new(
        nullptr, "Tolvane", PA_STREAM_PLAYBACK, nullptr, "alert sound", &format, nullptr, &buffer, &error));
    if (!output) {
        std::fprintf(stderr, "tolvane-sound: no sound output is available: %s\n", pa_strerror(error));
        return NoOutput;
    }
    watchdog.restart(soundLength(info) + EndSlack);

    constexpr sf_count_t ChunkFrames = 4096;
    std::vector<float> samples(static_cast<std::size_t>(ChunkFrames) * static_cast<std::size_t>(info.channels));
    for (;;) {
        const sf_count_t frames = sf_readf_float(file.get(), samples.data(), ChunkFrames);
        if (frames <= 0)
            break;
        const std::size_t bytes = static_cast<std::size_t>(frames) * static_cast<std::size_t>(info.channels) * sizeof(float);
        if (pa_simple_write(output.get(), samples.data(), bytes, &error) < 0) {
            std::fprintf(stderr, "tolvane-sound: the sound output failed: %s\n", pa_strerror(error));
            return PlayFailed;
        }
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        std::fprintf(stderr, "tolvane-sound: cannot decode \"%s\": %s\n", path, sf_strerror(file.get()));
        return PlayFailed;
    }
    // Leaving before the server has played what it holds would cut the sound's tail.
    if (pa_simple_drain(output.get(), &error) < 0) {
        std::fprintf(stderr, "tolvane-sound: the sound output failed: %s\n", pa_strerror(error));
        return PlayFailed;
    }
    return Played;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2)
        return fail(BadArguments, "usage: tolvane-sound FILE");
    Watchdog watchdog(StartLimit);
    return play(argv[1], watchdog);
}
