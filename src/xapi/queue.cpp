#include "xapi/queue.h"

#include "learners/readings.h"
#include "shell/coreseams.h"
#include "shell/datalock.h"
#include "shell/wholefile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>

#include <atomic>

namespace m6::xapi {

namespace {

// A statement is a kilobyte or two; anything much bigger is not one of ours.
constexpr qint64 kMaxStatementBytes = 256 * 1024;
constexpr qint64 kMaxAccountsBytes = 4 * 1024 * 1024;

// Keeps the files of one program in the order it made them, within one
// millisecond too.
std::atomic<int> sequence{0};

QString statement_file_name(const QString& id) {
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const int seq = sequence.fetch_add(1) % 1000000;
    return QStringLiteral("%1-%2-%3.json")
        .arg(ms, 13, 10, QLatin1Char('0'))
        .arg(seq, 6, 10, QLatin1Char('0'))
        .arg(id);
}

// The queue folder, made when missing; nullopt when it is a link or
// anything but a folder, or cannot be made.
std::optional<QString> usable_queue_dir(const QString& dataDir) {
    const QString dir = queue_dir(dataDir);
    const QFileInfo info(dir);
    if (info.isSymLink())
        return std::nullopt;
    if (!info.exists() && !QDir(dataDir).mkdir(kQueueFolder))
        return std::nullopt;
    if (!QFileInfo(dir).isDir() || QFileInfo(dir).isSymLink())
        return std::nullopt;
    return dir;
}

QHash<QString, QString> read_accounts(const QString& dir) {
    QHash<QString, QString> accounts;
    const ReadBytes r = read_regular_file(QDir(dir).filePath(kAccountsFile), kMaxAccountsBytes);
    if (r.status != ReadStatus::Ok)
        return accounts;
    for (QString line : QString::fromUtf8(r.bytes).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0 || tab == line.size() - 1)
            continue;
        accounts.insert(line.left(tab), line.mid(tab + 1));
    }
    return accounts;
}

QByteArray format_accounts(const QHash<QString, QString>& accounts) {
    QStringList names = accounts.keys();
    names.sort();
    QByteArray out;
    for (const QString& name : names)
        out += (name + QLatin1Char('\t') + accounts.value(name) + QLatin1Char('\n')).toUtf8();
    return out;
}

} // namespace

QString queue_dir(const QString& dataDir) {
    return QDir(dataDir).filePath(kQueueFolder);
}

QueueContents read_queue(const QString& dataDir) {
    QueueContents out;
    const QString dir = queue_dir(dataDir);
    const QFileInfo info(dir);
    if (info.isSymLink() || !info.isDir())
        return out;
    QStringList names =
        QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : names) {
        const ReadBytes r = read_regular_file(QDir(dir).filePath(name), kMaxStatementBytes);
        if (r.status == ReadStatus::Missing)
            continue; // taken and removed by another program meanwhile
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(r.bytes, &error);
        const QString id = doc.object().value(QStringLiteral("id")).toString();
        if (r.status != ReadStatus::Ok || r.cut || error.error != QJsonParseError::NoError ||
            !doc.isObject() || id.isEmpty()) {
            out.unreadable << name;
            continue;
        }
        out.statements << Queued{name, id, doc.object()};
    }
    return out;
}

int queue_length(const QString& dataDir) {
    const QString dir = queue_dir(dataDir);
    const QFileInfo info(dir);
    if (info.isSymLink() || !info.isDir())
        return 0;
    return static_cast<int>(
        QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files | QDir::NoSymLinks).size());
}

std::optional<QString> account_name(const QString& dataDir, const QString& learner) {
    if (!learner.isEmpty()) {
        const QString sourcedId = learners::read_learner_infos(dataDir).value(learner).sourcedId;
        if (!sourcedId.trimmed().isEmpty())
            return sourcedId.trimmed();
    }
    const auto dir = usable_queue_dir(dataDir);
    if (!dir)
        return std::nullopt;
    QHash<QString, QString> accounts = read_accounts(*dir);
    const auto found = accounts.constFind(learner);
    if (found != accounts.constEnd())
        return *found;
    const QString made = new_uuid();
    accounts.insert(learner, made);
    if (write_whole_file(QDir(*dir).filePath(kAccountsFile), format_accounts(accounts)) !=
        WholeFileError::None)
        return std::nullopt;
    return made;
}

namespace {
// What a change of the queue comes to when the folder's lock is not ours.
std::optional<QueueWrite> lock_refusal(const DataLock& lock) {
    if (lock.state() == DataLock::State::Busy)
        return QueueWrite::Busy;
    if (!lock.held())
        return QueueWrite::Failed;
    return std::nullopt;
}
} // namespace

QueueWrite enqueue(const QString& dataDir, const Lrs& lrs, QList<Event>& events, int lockWaitMs) {
    if (events.isEmpty())
        return QueueWrite::Done;
    const DataLock lock(dataDir, lockWaitMs);
    if (const auto refused = lock_refusal(lock))
        return *refused;
    const auto dir = usable_queue_dir(dataDir);
    if (!dir)
        return QueueWrite::Failed;
    // Temporary files of writes a kill cut off; only under the lock, since
    // the temporary file of a write under way is not stale.
    remove_stale_temp_files(*dir, core_seams().now());
    QHash<QString, QString> names; // learner -> account, read once a write
    while (!events.isEmpty()) {
        const Event& e = events.first();
        if (!names.contains(e.learner)) {
            const auto name = account_name(dataDir, e.learner);
            if (!name)
                return QueueWrite::Failed;
            names.insert(e.learner, *name);
        }
        const QJsonObject who =
            actor(lrs.homePage(), names.value(e.learner), lrs.sendNames ? e.learner : QString());
        const QByteArray bytes = QJsonDocument(statement(e, who)).toJson(QJsonDocument::Compact);
        // create_whole_file: a statement already queued is never written over.
        const WholeFileError w =
            create_whole_file(QDir(*dir).filePath(statement_file_name(e.id)), bytes);
        if (w != WholeFileError::None)
            return QueueWrite::Failed;
        events.removeFirst();
    }
    return QueueWrite::Done;
}

QueueWrite remove_queued(const QString& dataDir, const QStringList& files, int lockWaitMs) {
    if (files.isEmpty())
        return QueueWrite::Done;
    const DataLock lock(dataDir, lockWaitMs);
    if (const auto refused = lock_refusal(lock))
        return *refused;
    const QString dir = queue_dir(dataDir);
    if (QFileInfo(dir).isSymLink())
        return QueueWrite::Failed;
    bool ok = true;
    for (const QString& f : files)
        ok = remove_data_file(QDir(dir).filePath(f)) && ok;
    return ok ? QueueWrite::Done : QueueWrite::Failed;
}

} // namespace m6::xapi
