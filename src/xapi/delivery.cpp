#include "xapi/delivery.h"

#include "xapi/queue.h"

#include <QHash>
#include <QSet>

#include <memory>

namespace m6::xapi {

namespace {

DeliveryHook hook = nullptr;

QString remaining_text(int n) {
    return QStringLiteral("送信待ちの記録が %1 件あります。 / %1 statement(s) still wait.").arg(n);
}

struct State {
    QHash<QString, QStringList> files; // statement id -> its queue files
    int taken = 0;
    bool busy = false;
    bool failed = false;
};

} // namespace

void set_delivery_hook(DeliveryHook h) {
    hook = h;
}

void deliver(StatementSender& sender, const Lrs& lrs, const QString& dataDir, int lockWaitMs,
             std::function<void(const SendReport&)> done) {
    auto fail = [&](const QString& why) {
        SendReport r;
        r.outcome = SendReport::Outcome::Failed;
        r.remaining = queue_length(dataDir);
        r.reason = why;
        done(r);
    };
    if (!lrs.set()) {
        fail(QStringLiteral("LRS が設定されていません（mizumo6 --set-lrs）。 / "
                            "No LRS is set (mizumo6 --set-lrs)."));
        return;
    }
    if (const QString problem = endpoint_problem(lrs.endpoint); !problem.isEmpty()) {
        fail(problem);
        return;
    }
    const QueueContents queue = read_queue(dataDir);
    auto state = std::make_shared<State>();
    QList<QJsonObject> statements;
    for (const Queued& q : queue.statements) {
        if (!state->files.contains(q.id))
            statements << q.statement;
        state->files[q.id] << q.file;
    }
    const QStringList unreadable = queue.unreadable;
    auto finish = [dataDir, unreadable, state, done](const SendEnd& end) {
        SendReport r;
        r.taken = state->taken;
        r.remaining = queue_length(dataDir);
        using O = SendReport::Outcome;
        switch (end.outcome) {
        case SendEnd::Outcome::Delivered:
            r.outcome = O::Empty;
            break;
        case SendEnd::Outcome::Unreachable:
            r.outcome = O::Unreachable;
            r.reason = QStringLiteral("LRS につながりません（%1）。 / Cannot reach the LRS (%1).")
                           .arg(end.detail);
            break;
        case SendEnd::Outcome::Refused:
            r.outcome = O::Refused;
            r.reason = QStringLiteral("LRS がキーとシークレットを受けつけません（%1）。 / "
                                      "The LRS refused the key and secret (%1).")
                           .arg(end.detail);
            break;
        case SendEnd::Outcome::Rejected:
            r.outcome = O::Rejected;
            r.reason = QStringLiteral("LRS が %1 件の記録を受けつけません（%2）。 / "
                                      "The LRS refused %1 statement(s) (%2).")
                           .arg(end.rejected.size())
                           .arg(end.detail);
            break;
        case SendEnd::Outcome::Stopped:
            r.outcome = O::Failed;
            break;
        }
        if (state->failed) {
            r.outcome = O::Failed;
            r.reason = QStringLiteral("送信待ちの記録を消せません（データフォルダ）。 / "
                                      "Cannot take sent statements off the queue (data folder).");
        } else if (state->busy && r.outcome == O::Empty) {
            r.outcome = O::Busy;
            r.reason = QStringLiteral("データフォルダがほかのプログラムに使われています。 / "
                                      "Another program holds the data folder.");
        }
        if (r.outcome == O::Empty && !unreadable.isEmpty()) {
            r.outcome = O::Failed;
            r.reason = QStringLiteral("読めない記録のファイルがあります（%1）。 / "
                                      "Some queued files cannot be read (%1).")
                           .arg(unreadable.join(QStringLiteral(", ")));
        }
        if (r.outcome == O::Empty && r.remaining > 0)
            r.outcome = O::Waiting;
        if (r.remaining > 0)
            r.reason = (r.reason.isEmpty() ? QString() : r.reason + QLatin1Char('\n')) +
                       remaining_text(r.remaining);
        done(r);
    };
    if (statements.isEmpty()) {
        finish(SendEnd{});
        return;
    }
    Target target{lrs.statementsUrl(), lrs.key, lrs.secret};
    sender.send(
        target, statements,
        [dataDir, lockWaitMs, state](const QStringList& ids) {
            if (hook != nullptr)
                hook();
            QStringList files;
            for (const QString& id : ids)
                files += state->files.value(id);
            switch (remove_queued(dataDir, files, lockWaitMs)) {
            case QueueWrite::Done:
                state->taken += static_cast<int>(ids.size());
                return true;
            case QueueWrite::Busy:
                // They stay queued and go again next time; the LRS keeps
                // each id once.
                state->busy = true;
                return true;
            case QueueWrite::Failed:
                state->failed = true;
                return false;
            }
            return false;
        },
        finish);
}

} // namespace m6::xapi
