#include "stats/StatsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <array>
#include <limits>
#include <atomic>
#include <optional>

namespace {

// Primary SQLite result codes that say "this file cannot be used", as opposed to a
// full disk or a folder that refuses everything, which a new file would not cure.
constexpr int SqliteError = 1, SqliteBusy = 5, SqliteLocked = 6, SqliteReadOnly = 8, SqliteCorrupt = 11,
              SqliteCantOpen = 14, SqliteNotADb = 26;

// A file another program holds (a backup, a look with a database tool) is waited
// for a while; held longer, the write fails and the next one tries again. Well
// below the time the program gives the helper to answer.
const QString ConnectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");

// Batch ids are kept this long: a batch is sent again only while the program that
// made it runs.
constexpr qint64 BatchIdDays = 60;

// Code 0 stands for an error without a numeric SQLite code. unusableFile does not list it, so such
// a failure leaves the file where it is.
struct Failure {
    int code = 0;
    QString text;
};

Failure failureOf(const QSqlError &error)
{
    bool ok = false;
    const int native = error.nativeErrorCode().toInt(&ok);
    // SQLite's extended codes keep the primary code in the low byte: 517 (busy, snapshot) & 0xff
    // is 5, SqliteBusy. Without the mask the switch in unusableFile would miss them.
    return {ok ? (native & 0xff) : 0, error.text()};
}

bool unusableFile(const Failure &f)
{
    switch (f.code) {
    case SqliteError: // a file of another layout, without our tables or columns
    case SqliteReadOnly:
    case SqliteCorrupt:
    case SqliteCantOpen:
    case SqliteNotADb:
        return true;
    case SqliteBusy: // held by another program: it lets go sooner or later
    case SqliteLocked:
    default:
        return false;
    }
}

// A figure as the file holds it: a count from 0 to the largest, whatever another
// writer left (text, a real number, a figure out of range).
qint64 countOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (!(d > 0))
            return 0;
        return d >= 9.2e18 ? std::numeric_limits<qint64>::max() : static_cast<qint64>(d);
    }
    return std::max<qint64>(0, v.toLongLong());
}

// One version step each; a new file runs them all. Version 1 files lack the
// quiet-time columns, version 3 files the breaks due and skipped; their days keep
// what they knew and show 0 for those.
const std::array<QStringList, 4> Migrations{{
    {QStringLiteral("CREATE TABLE days (day TEXT PRIMARY KEY,"
                    " active_minutes INTEGER NOT NULL DEFAULT 0, idle_breaks INTEGER NOT NULL DEFAULT 0,"
                    " alerts_shown INTEGER NOT NULL DEFAULT 0, alerts_start_working INTEGER NOT NULL DEFAULT 0,"
                    " alert_open_seconds INTEGER NOT NULL DEFAULT 0, paused_seconds INTEGER NOT NULL DEFAULT 0,"
                    " sleep_seconds INTEGER NOT NULL DEFAULT 0, longest_stretch_seconds INTEGER NOT NULL DEFAULT 0)"),
     QStringLiteral("CREATE TABLE alerts (id INTEGER PRIMARY KEY, shown_at INTEGER NOT NULL, day TEXT NOT NULL,"
                    " open_seconds INTEGER NOT NULL, start_working INTEGER NOT NULL)"),
     QStringLiteral("CREATE INDEX alerts_by_day ON alerts (day)")},
    {QStringLiteral("ALTER TABLE days ADD COLUMN postpones INTEGER NOT NULL DEFAULT 0"),
     QStringLiteral("ALTER TABLE days ADD COLUMN held_breaks INTEGER NOT NULL DEFAULT 0")},
    // The batches already added, so that one sent again is not counted twice.
    {QStringLiteral("CREATE TABLE batches (id TEXT PRIMARY KEY, added_at INTEGER NOT NULL)")},
    {QStringLiteral("ALTER TABLE days ADD COLUMN breaks_due INTEGER NOT NULL DEFAULT 0"),
     QStringLiteral("ALTER TABLE days ADD COLUMN breaks_skipped INTEGER NOT NULL DEFAULT 0"),
     QStringLiteral("ALTER TABLE days ADD COLUMN short_breaks_due INTEGER NOT NULL DEFAULT 0"),
     QStringLiteral("ALTER TABLE days ADD COLUMN short_breaks_taken INTEGER NOT NULL DEFAULT 0")},
}};
// Entry i takes a file from version i to i + 1. A new step goes at the end together with a higher
// SchemaVersion; changing an earlier one would not reach the files that have already run it.
static_assert(Migrations.size() == StatsStore::SchemaVersion);

QString dayColumns()
{
    QString columns = QStringLiteral("day");
    for (const DayField &f : DayFields)
        columns += QStringLiteral(", ") + QLatin1String(f.column);
    return columns;
}

// One open file. Every query lives inside; the connection goes with the object.
class Connection {
public:
    // Qt keeps connections in a registry by name and replaces one whose name is used again, hence
    // the counter. A failed open does not throw; it is left in m_failure, where the later calls
    // find it.
    explicit Connection(const QString &file)
        : m_name(QStringLiteral("tolvane-stats-%1").arg(s_next.fetch_add(1)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        // Has to come before open(); Qt does not apply options to a connection that is already
        // open.
        db.setConnectOptions(ConnectOptions);
        if (!db.open())
            m_failure = failureOf(db.lastError());
    }
    ~Connection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        // Called after the inner block, so that the local handle is gone: Qt complains about
        // removing a connection while a QSqlDatabase still refers to it.
        QSqlDatabase::removeDatabase(m_name);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const std::optional<Failure> &failure() const { return m_failure; }

    // Runs sql; the first failure sticks and later calls do nothing.
    bool exec(const QString &sql, const QVariantList &values = {}, QVariant *firstValue = nullptr)
    {
        if (m_failure)
            return false;
        QSqlQuery q(db());
        if (!q.prepare(sql)) {
            m_failure = failureOf(q.lastError());
            return false;
        }
        // Bound by position, so the list has to follow the question marks in sql.
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            m_failure = failureOf(q.lastError());
            return false;
        }
        // A statement that gives no row leaves a null QVariant, which is not a failure.
        if (firstValue)
            *firstValue = q.next() ? q.value(0) : QVariant();
        return true;
    }

    // Brings the file to a state add and readDays can rely on, or returns false with m_failure
    // set. The journal mode comes first because SQLite cannot switch to or from the write-ahead
    // journal inside a transaction.
    bool prepareFile()
    {
        QVariant mode;
        if (!exec(QStringLiteral("PRAGMA journal_mode=WAL"), {}, &mode))
            return false;
        // When SQLite cannot switch it answers with the mode still in force instead of an error,
        // so the answer must be compared. The read-only code makes run set the file aside.
        if (mode.toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
            return fail(SqliteReadOnly, QStringLiteral("the file refuses the write-ahead journal"));
        // With the write-ahead journal a kill never damages the file; only a power cut
        // may lose the last write, and each write is a few minutes of figures.
        exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        QVariant check;
        if (!exec(QStringLiteral("PRAGMA quick_check"), {}, &check))
            return false;
        // Damage can be reported as result rows of a statement that itself succeeds, so it has to
        // be turned into a failure here. The first row is enough: it is "ok" or the first problem
        // found.
        if (check.toString() != QStringLiteral("ok"))
            return fail(SqliteCorrupt, QStringLiteral("the file is damaged: ") + check.toString());
        QVariant version;
        if (!exec(QStringLiteral("PRAGMA user_version"), {}, &version))
            return false;
        // A new file answers 0 and runs both steps; a version 1 file starts at step 1 and gains
        // just the two quiet-time columns.
        const int from = version.toInt();
        if (from >= StatsStore::SchemaVersion)
            return true; // a newer program's file is used as it is while its columns fit
        return transaction([&] {
            for (qsizetype step = from; step < StatsStore::SchemaVersion; ++step) {
                for (const QString &sql : Migrations[size_t(step)])
                    exec(sql);
            }
            exec(QStringLiteral("PRAGMA user_version=%1").arg(StatsStore::SchemaVersion));
        });
    }

    // Every batch in one transaction; those with an id the file holds are left out.
    bool add(const QList<StatsBatch> &batches)
    {
        const bool empty = std::all_of(batches.begin(), batches.end(), [](const StatsBatch &b) { return b.isEmpty(); });
        if (empty)
            return !m_failure;
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        return transaction([&] {
            for (const StatsBatch &b : batches) {
                if (!b.isEmpty() && takeBatchId(b.id, now))
                    addBatch(b);
            }
            exec(QStringLiteral("DELETE FROM batches WHERE added_at < ? OR added_at > ?"),
                 {now - BatchIdDays * 86400, now + BatchIdDays * 86400});
        });
    }

    // True when the batch is new to the file (or has no id); records its id.
    bool takeBatchId(const QString &id, qint64 now)
    {
        if (id.isEmpty())
            return true;
        QVariant changed;
        if (!exec(QStringLiteral("INSERT INTO batches (id, added_at) VALUES (?, ?) ON CONFLICT(id) DO NOTHING"
                                 " RETURNING id"),
                  {id, now}, &changed))
            return false;
        return changed.isValid();
    }

    void addBatch(const StatsBatch &batch)
    {
        {
            const QString places = QStringLiteral(",?").repeated(qsizetype(DayFields.size()));
            const QString insert = QStringLiteral("INSERT INTO days (%1) VALUES (?%2) ON CONFLICT(day) DO UPDATE SET %3")
                                       .arg(dayColumns(), places, sums());
            for (const DayStats &d : batch.days) {
                QVariantList values{d.day.toString(Qt::ISODate)};
                for (const DayField &f : DayFields)
                    values << d.*f.member;
                exec(insert, values);
            }
            for (const AlertRecord &a : batch.alerts) {
                exec(QStringLiteral("INSERT INTO alerts (shown_at, day, open_seconds, start_working) VALUES (?,?,?,?)"),
                     {a.shownAt, a.day.toString(Qt::ISODate), a.openSeconds, a.startWorking ? 1 : 0});
            }
        }
    }

    // Each column's sum, held at the largest count: SQLite turns an integer sum
    // that overflows into a real number.
    static QString sums()
    {
        QStringList parts;
        for (const DayField &f : DayFields) {
            if (f.member == &DayStats::longestStretchSeconds)
                continue;
            parts << QStringLiteral("%1 = CAST(min(%1 + excluded.%1, 9223372036854775807) AS INTEGER)")
                         .arg(QLatin1String(f.column));
        }
        parts << QStringLiteral("longest_stretch_seconds = max(longest_stretch_seconds, excluded.longest_stretch_seconds)");
        return parts.join(QStringLiteral(", "));
    }

    QList<DayStats> readDays(const QDate &from)
    {
        QList<DayStats> days;
        if (m_failure)
            return days;
        QSqlQuery q(db());
        q.setForwardOnly(true);
        // ISO dates sort as text; "0" comes before every one of them.
        const QString first = from.isValid() ? from.toString(Qt::ISODate) : QStringLiteral("0");
        if (!q.prepare(QStringLiteral("SELECT %1 FROM days WHERE day >= ? ORDER BY day").arg(dayColumns()))) {
            m_failure = failureOf(q.lastError());
            return days;
        }
        q.addBindValue(first);
        if (!q.exec()) {
            m_failure = failureOf(q.lastError());
            return days;
        }
        while (q.next()) {
            DayStats d;
            d.day = QDate::fromString(q.value(0).toString(), Qt::ISODate);
            if (!d.day.isValid())
                continue;
            int column = 1;
            for (const DayField &f : DayFields)
                d.*f.member = countOf(q.value(column++));
            days.append(d);
        }
        return days;
    }

private:
    // The false keeps Qt from opening a closed connection again on its own.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    bool fail(int code, const QString &text)
    {
        m_failure = Failure{code, text};
        return false;
    }

    // Runs body between BEGIN and COMMIT. The statements in body need no checks, since exec skips
    // everything after the first failure and the commit is then not tried. IMMEDIATE takes the
    // write lock at the start, so another writer shows up before any work is done. A body must not
    // call transaction again: SQLite does not nest BEGIN.
    template <typename Body>
    bool transaction(Body body)
    {
        if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
            return false;
        body();
        if (!m_failure && exec(QStringLiteral("COMMIT")))
            return true;
        // Past exec on purpose: with a failure noted, exec would refuse to run the rollback. The
        // result is ignored so that the first failure stays the one reported.
        QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
        return false;
    }

    static inline std::atomic<int> s_next{0};
    QString m_name;
    std::optional<Failure> m_failure;
};

// No failure means that the additions are committed; days is also empty when no read was asked
// for.
struct Attempt {
    std::optional<Failure> failure;
    QList<DayStats> days;
};

Attempt attempt(const StatsRequest &request)
{
    Connection c(request.file);
    Attempt a;
    QList<StatsBatch> batches = request.earlier;
    batches.append(request.add);
    if (c.prepareFile() && c.add(batches) && request.read)
        a.days = c.readDays(request.readFrom);
    a.failure = c.failure();
    return a;
}

bool setAside(const QString &file, QString &movedTo)
{
    const QString base = StatsStore::setAsideName(file, QDateTime::currentDateTime());
    movedTo = base;
    // For two files set aside within the same second: if "statistics-2026-12-15-220501.db" is
    // taken, "statistics-2026-12-15-220501-2.db" is tried, and so on up to 99.
    for (int n = 2; QFileInfo::exists(movedTo) && n < 100; ++n)
        movedTo = base.left(base.lastIndexOf(u'.')) + QStringLiteral("-%1.db").arg(n);
    // QFile::rename does not overwrite, so a name that is still taken ends here too.
    if (!QFile::rename(file, movedTo))
        return false;
    // The journal goes with its file: left behind, it would be read into the new one.
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        if (QFileInfo::exists(file + suffix) && !QFile::rename(file + suffix, movedTo + suffix))
            QFile::remove(file + suffix);
    }
    return true;
}

} // namespace

// Only the last suffix is split off: "my.stats.db" becomes "my.stats-2026-12-15-220501.db".
QString StatsStore::setAsideName(const QString &file, const QDateTime &when)
{
    const QFileInfo info(file);
    return info.dir().filePath(info.completeBaseName() + when.toString(QStringLiteral("-yyyy-MM-dd-HHmmss")) + u'.'
                               + info.suffix());
}

StatsReply StatsStore::run(const StatsRequest &request)
{
    StatsReply reply;
    Attempt a = attempt(request);
    // The file must exist, since a missing folder also gives SqliteCantOpen and leaves nothing to
    // rename.
    if (a.failure && unusableFile(*a.failure) && QFileInfo::exists(request.file)) {
        QString movedTo;
        if (setAside(request.file, movedTo)) {
            reply.notice = QStringLiteral("The statistics file %1 could not be used (%2); it was renamed to %3 "
                                          "and a new one started.")
                               .arg(request.file, a.failure->text, QFileInfo(movedTo).fileName());
            // The whole request goes again, as the additions have to land in the new file. If this
            // fails too, the notice still goes out with the error, because the rename has
            // happened.
            a = attempt(request);
        }
    }
    if (a.failure) {
        reply.error = QStringLiteral("Unable to write to %1: %2").arg(request.file, a.failure->text);
        return reply;
    }
    reply.saved = true;
    reply.days = std::move(a.days);
    return reply;
}
