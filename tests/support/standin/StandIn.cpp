// tolvane-test-stand-in: a misbehaving helper for tests, on every platform.
// It runs a list of actions, in order: from the variable TOLVANE_STAND_IN (one a
// line) when set, so that the code under test picks the arguments (its operands),
// or else from its own arguments.
//   pid=FILE          append the process id and a line end to FILE
//   hold=DIR          hold DIR/stand-in-<pid>.lock while alive (a test asks it with QLockFile)
//   mark=FILE         create FILE
//   note-args=FILE    append "<number of operands>|<first operand>" to FILE
//   sleep=SECONDS     sleep
//   flood=BYTES       write that many zero bytes to stdout (0: without end)
//   flood-line=TEXT   write TEXT and a line end to stdout without end
//   echo              copy stdin to stdout until its end
//   exit=CODE         exit with CODE
//   crash             end abnormally
//   once=FILE         the next action runs only if FILE exists; FILE is removed
//   run=PROGRAM       run PROGRAM with this stdin and stdout, exit with its code
//   run-then-die=PROGRAM  the same, its output dropped, then end abnormally
// WORD?ACTION runs ACTION only when the first operand contains WORD.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void append(const QString &file, const QByteArray &line)
{
    QFile f(file);
    if (f.open(QIODevice::Append))
        f.write(line + '\n');
}

void writeOut(const char *bytes, size_t size)
{
    if (std::fwrite(bytes, 1, size, stdout) != size)
        std::exit(0); // the reader went away
}

int run(const QString &program, bool dropOutput)
{
    QProcess p;
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
    if (dropOutput)
        p.setStandardOutputFile(QProcess::nullDevice());
    else
        p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, {});
    if (!p.waitForFinished(-1))
        return 127;
    return p.exitCode();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList actions = app.arguments().mid(1);
    QStringList operands;
    if (qEnvironmentVariableIsSet("TOLVANE_STAND_IN")) {
        operands = actions;
        actions = qEnvironmentVariable("TOLVANE_STAND_IN").split(u'\n', Qt::SkipEmptyParts);
    }
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    std::unique_ptr<QLockFile> held;
    bool skipNext = false;
    for (QString action : actions) {
        if (const qsizetype q = action.indexOf(u'?'); q > 0 && !action.left(q).contains(u'=')) {
            const bool applies = !operands.isEmpty() && operands.first().contains(action.left(q));
            action = action.mid(q + 1);
            if (!applies)
                continue;
        }
        if (skipNext) {
            skipNext = false;
            continue;
        }
        const QString name = action.section(u'=', 0, 0);
        const QString value = action.section(u'=', 1);
        if (name == u"pid") {
            append(value, pid);
        } else if (name == u"hold") {
            held = std::make_unique<QLockFile>(QDir(value).filePath(u"stand-in-"_qs + QString::fromLatin1(pid) + u".lock"_qs));
            held->setStaleLockTime(0);
            if (!held->tryLock())
                return 120;
        } else if (name == u"mark") {
            QFile(value).open(QIODevice::WriteOnly);
        } else if (name == u"note-args") {
            append(value, QByteArray::number(operands.size()) + '|' + operands.value(0).toUtf8());
        } else if (name == u"sleep") {
            QThread::sleep(value.toULong());
        } else if (name == u"flood") {
            static const char zeros[4096] = {};
            for (qint64 left = value.toLongLong(); left > 0 || value.toLongLong() == 0;) {
                const qint64 n = value.toLongLong() == 0 ? qint64(sizeof zeros) : qMin<qint64>(left, sizeof zeros);
                writeOut(zeros, size_t(n));
                left -= n;
            }
            std::fflush(stdout);
        } else if (name == u"flood-line") {
            const QByteArray line = value.toUtf8() + '\n';
            for (;;)
                writeOut(line.constData(), size_t(line.size()));
        } else if (name == u"echo") {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;)
                writeOut(buffer, n);
            std::fflush(stdout);
        } else if (name == u"exit") {
            std::fflush(stdout);
            return value.toInt();
        } else if (name == u"crash") {
            std::abort();
        } else if (name == u"once") {
            skipNext = !QFile::remove(value);
        } else if (name == u"run") {
            std::fflush(stdout);
            return run(value, false);
        } else if (name == u"run-then-die") {
            run(value, true);
            std::abort();
        } else {
            std::fprintf(stderr, "stand-in: unknown action %s\n", qPrintable(action));
            return 125;
        }
    }
    std::fflush(stdout);
    return 0;
}
