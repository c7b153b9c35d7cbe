#include "support/BuiltProgram.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>


// The real sound helper on files that must not play, and on sounds with no sound
// server to play them: each ends at once with the exit code the program beside it
// reads, never blocking on what it was given.
class TestSoundHelper : public QObject {
    Q_OBJECT

    enum Exit { PlayFailed = 1, BadArguments = 2, NoOutput = 3 };

    TempFolder m_dir;

    QString helper() const { return builtProgram(QStringLiteral("tolvane-sound")); }

    // Half a second of a quiet 16-bit mono tone as a canonical WAV file.
    static QByteArray wav()
    {
        const quint32 rate = 8000, frames = rate / 2, dataBytes = frames * 2;
        QByteArray bytes;
        const auto le = [&bytes](quint32 value, int size) {
            for (int i = 0; i < size; ++i)
                bytes.append(static_cast<char>((value >> (8 * i)) & 0xff));
        };
        bytes.append("RIFF");
        le(36 + dataBytes, 4);
        bytes.append("WAVEfmt ");
        le(16, 4);
        le(1, 2);
        le(1, 2);
        le(rate, 4);
        le(rate * 2, 4);
        le(2, 2);
        le(16, 2);
        bytes.append("data");
        le(dataBytes, 4);
        for (quint32 i = 0; i < frames; ++i)
            le((i / 10) % 2 ? 0x0400 : 0xfc00, 2);
        return bytes;
    }

    QString prepare(const QString &kind) const
    {
        const QString path = m_dir.file(kind);
        if (kind == u"tone.wav") {
            m_dir.write(kind, wav());
        } else if (kind == u"tone.mp3") {
            if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty() ||
                QProcess::execute(QStringLiteral("sox"), {m_dir.file(QStringLiteral("tone.wav")), path}) != 0)
                return {};
        } else if (kind == u"text.wav") {
            m_dir.write(kind, "this is no sound\n");
        } else if (kind == u"header only.wav") {
            m_dir.write(kind, wav().left(12));
        } else if (kind == u"huge.wav") {
            // Sparse: gigabytes of zeros without writing them.
            QFile huge(path);
            if (!huge.open(QIODevice::WriteOnly) || !huge.resize(Q_INT64_C(4) << 30))
                return {};
        } else if (kind == u"fifo.wav") {
            if (QProcess::execute(QStringLiteral("mkfifo"), {path}) != 0)
                return {};
        } else if (kind == u"folder") {
            QDir(m_dir.path()).mkpath(kind);
        }
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(helper()), qPrintable(helper()));
        m_dir.write(QStringLiteral("tone.wav"), wav());
    }

    void endsWithTheRightCode_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("code");
        QTest::newRow("no file named") << QStringList{} << int(BadArguments);
        QTest::newRow("two files named") << QStringList{"tone.wav", "tone.wav"} << int(BadArguments);
        QTest::newRow("missing file") << QStringList{"gone.wav"} << int(BadArguments);
        QTest::newRow("folder") << QStringList{"folder"} << int(BadArguments);
        QTest::newRow("FIFO, opened by nobody") << QStringList{"fifo.wav"} << int(BadArguments);
        QTest::newRow("text file") << QStringList{"text.wav"} << int(PlayFailed);
        QTest::newRow("WAV header cut short") << QStringList{"header only.wav"} << int(PlayFailed);
        QTest::newRow("4 GiB of zeros") << QStringList{"huge.wav"} << int(PlayFailed);
        // Decoded far enough to know how to play it; then no server to play it to.
        QTest::newRow("WAV, no sound server") << QStringList{"tone.wav"} << int(NoOutput);
        QTest::newRow("MP3, no sound server") << QStringList{"tone.mp3"} << int(NoOutput);
    }

    void endsWithTheRightCode()
    {
        QFETCH(QStringList, files);
        QFETCH(int, code);
        QStringList args;
        for (const QString &file : files) {
            args << prepare(file);
            if (args.last().isEmpty())
                QSKIP(qPrintable(QStringLiteral("cannot make %1 here").arg(file)));
        }

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + m_dir.file(QStringLiteral("no-server")));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(helper(), args);
        // Well under the helper's own limits: a wait here is a file it blocked on.
        QVERIFY(process.waitForFinished(10'000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), code);
        QVERIFY2(process.readAllStandardError().startsWith("tolvane-sound: "), "no reason given");
    }
};

QTEST_GUILESS_MAIN(TestSoundHelper)
#include "test_sound_helper.moc"
