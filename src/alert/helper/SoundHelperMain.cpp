// tolvane-sound FILE: plays one sound file from its start to its end and exits.
// Exit code 0 when the whole sound was played; anything else when it could not be:
// no sound output (no sound server), no decoders (media plugins missing), a file
// that is missing or cannot be decoded. The program beside it answers a failure
// with the default beep and stops a sound by ending this process.
//
// The media framework lives only in this short-lived process, so the program that
// sits in the tray all day never maps it, and a crash inside it costs one sound.
#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

enum Exit { Played = 0, PlayFailed = 1, BadArguments = 2, NoOutput = 3, NoDecoders = 4, TookTooLong = 5 };

// Loading a local file takes well under this; a pipeline that never starts is a failure.
constexpr int StartLimitMs = 30'000;
// Slack after the sound's own length before a stalled pipeline counts as a failure.
constexpr int EndSlackMs = 30'000;

int fail(Exit code, const QString &message)
{
    std::fprintf(stderr, "tolvane-sound: %s\n", qUtf8Printable(message));
    return code;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2)
        return fail(BadArguments, QStringLiteral("usage: tolvane-sound FILE"));
    const QFileInfo file(args.at(1));
    if (!file.isFile() || !file.isReadable())
        return fail(BadArguments, QStringLiteral("cannot read \"%1\"").arg(args.at(1)));

    // Checked before a player exists: without its plugins the media back end can
    // crash while building a player, and without a sound server it plays into nothing
    // and reports success.
    if (QMediaDevices::audioOutputs().isEmpty())
        return fail(NoOutput, QStringLiteral("no sound output is available"));
    if (QMediaFormat().supportedAudioCodecs(QMediaFormat::Decode).isEmpty())
        return fail(NoDecoders, QStringLiteral("no audio decoders are installed"));

    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);

    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &app, [&] {
        app.exit(fail(TookTooLong, QStringLiteral("the sound did not end in time")));
    });
    QObject::connect(&player, &QMediaPlayer::durationChanged, &limit, [&](qint64 duration) {
        if (duration > 0)
            limit.start(static_cast<int>(qMin<qint64>(duration, 24 * 3600 * 1000)) + EndSlackMs);
    });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &app,
                     [&](QMediaPlayer::Error error, const QString &text) {
                         if (error != QMediaPlayer::NoError)
                             app.exit(fail(PlayFailed, text));
                     });
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &app, [&](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            app.exit(fail(PlayFailed, QStringLiteral("cannot play \"%1\"").arg(args.at(1))));
        // The back end reports the end once its audio sink has drained; leaving
        // earlier would cut the tail that is still buffered in the sound server.
        else if (status == QMediaPlayer::EndOfMedia)
            app.exit(Played);
    });

    player.setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    player.play();
    limit.start(StartLimitMs);
    return app.exec();
}
