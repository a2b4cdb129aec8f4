#pragma once
// The statements waiting for the LRS, kept in the data folder so that none is
// lost when the LRS cannot be reached or the program ends: one small file per
// statement in the folder "s6xapi", named so that the oldest comes first,
// each written whole under the data folder's lock before anything is sent,
// and removed only once the LRS has taken it. Beside them, "learners.tsv"
// keeps the random account name of each learner the school's class list
// gives no id.

#include "xapi/statement.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace m6::xapi {

inline const QString kQueueFolder = QStringLiteral("s6xapi");
inline const QString kAccountsFile = QStringLiteral("learners.tsv");

struct Queued {
    QString file; // the file's bare name in the queue folder
    QString id;   // the statement's id
    QJsonObject statement;
};

struct QueueContents {
    QList<Queued> statements; // oldest first
    // Files that hold no statement (damaged by hand or by a disk); they stay
    // where they are, for a person to look at, and are never sent.
    QStringList unreadable;
};

// The queue folder of a data folder.
QString queue_dir(const QString& dataDir);

// Reads the queue; a folder that is a link is never read (empty).
QueueContents read_queue(const QString& dataDir);
// How many statements wait, the unreadable files among them.
int queue_length(const QString& dataDir);

enum class QueueWrite {
    Done,
    Busy,   // another program held the folder's lock; try again later
    Failed, // the folder or a file could not be written (or is a link)
};

// Writes the statements of `events` into the queue, each with the account
// of its learner (see account_name), and takes each one written off the
// list, so a failure part of the way leaves just the rest to try again.
// Waits at most `lockWaitMs` for the lock.
QueueWrite enqueue(const QString& dataDir, const Lrs& lrs, QList<Event>& events, int lockWaitMs);

// Removes the files of statements the LRS has taken.
QueueWrite remove_queued(const QString& dataDir, const QStringList& files, int lockWaitMs);

// The account name of a learner ("" is everyone together): the school's id
// of the pupil from the class list when there is one, otherwise a random id
// made once and kept. The caller holds the folder's lock. nullopt when a new
// id could not be kept.
std::optional<QString> account_name(const QString& dataDir, const QString& learner);

} // namespace m6::xapi
