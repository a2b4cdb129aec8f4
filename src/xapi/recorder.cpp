#include "xapi/recorder.h"

#include "shell/datalock.h"
#include "shell/modules.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/seams.h"
#include "xapi/queue.h"
#include "xapi/register.h"
#include "xapi/sender.h"

#include <QCoreApplication>

namespace m6::xapi {

namespace {

// The sender module, loaded on the first send; nullptr when it is missing
// (the statements then wait in the queue).
StatementSender* sender() {
    static StatementSender* s = [] {
        const auto create = reinterpret_cast<M6CreateStatementSender>(
            resolve_module(QStringLiteral("m6xapisend"), "m6_create_statement_sender",
                           QStringLiteral(M6_XAPI_MODULE_BUILD_PATH)));
        return create != nullptr ? create() : nullptr;
    }();
    return s;
}

} // namespace

Recorder& Recorder::instance() {
    static Recorder r;
    return r;
}

void Recorder::reset() {
    lrs_.reset();
    pending_.clear();
    registration_.clear();
    start_ = QDateTime();
    review_ = false;
    backoffMs_ = 0;
    lastReport_.reset();
}

const Lrs& Recorder::lrs() {
    if (!lrs_)
        lrs_ = load_lrs();
    return *lrs_;
}

void Recorder::begun(int, bool given) {
    if (!lrs().set())
        return;
    registration_ = new_uuid();
    start_ = seams().now();
    review_ = given;
}

void Recorder::judged(const drill::Judged& j) {
    if (!lrs().set())
        return;
    if (registration_.isEmpty()) // a drill heard only from its middle
        begun(j.topic, false);
    Event e;
    e.kind = Event::Kind::Answered;
    e.topic = j.topic;
    e.problem = problem_code(j.problem);
    e.answer = j.answer;
    e.right = j.right;
    e.scored = j.scored;
    add(e);
}

void Recorder::finished(const drill::Finished& f) {
    if (!lrs().set())
        return;
    if (registration_.isEmpty())
        begun(f.topic, f.given);
    Event e;
    e.kind = Event::Kind::Completed;
    e.topic = f.topic;
    e.points = f.points;
    e.review = f.given;
    e.durationMs = start_.isValid() ? start_.msecsTo(seams().now()) : 0;
    add(e);
    registration_.clear();
}

void Recorder::add(Event e) {
    e.id = new_uuid();
    e.when = seams().now();
    e.registration = registration_;
    e.learner = PASS::namae;
    if (e.kind == Event::Kind::Answered)
        e.review = review_;
    pending_ << e;
    if (!quitHooked_ && QCoreApplication::instance() != nullptr) {
        quitHooked_ = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [] { Recorder::instance().flushAtExit(); });
    }
    // Written once the mark is up, never in the middle of showing it.
    scheduleFlush(0);
}

void Recorder::scheduleFlush(int ms) {
    if (flushScheduled_)
        return;
    flushScheduled_ = true;
    seams().singleShot(ms, qApp, [this] {
        flushScheduled_ = false;
        flush(0);
    });
}

void Recorder::flush(int lockWaitMs) {
    if (pending_.isEmpty())
        return;
    switch (enqueue(paths::dataDir(), lrs(), pending_, lockWaitMs)) {
    case QueueWrite::Done:
        scheduleSend(kSendDelayMs);
        break;
    case QueueWrite::Busy:
        scheduleFlush(kBusyRetryMs);
        break;
    case QueueWrite::Failed:
        // Kept in memory and tried again with the next statement; the
        // folder that cannot be written is told to the pupil elsewhere
        // (the results book), once.
        break;
    }
}

void Recorder::flushAtExit() {
    flush(data_lock_timeout());
}

void Recorder::scheduleSend(int ms) {
    if (sendScheduled_ || sending_)
        return;
    sendScheduled_ = true;
    seams().singleShot(ms, qApp, [this] {
        sendScheduled_ = false;
        sendNow();
    });
}

void Recorder::sendNow() {
    if (sending_ || !lrs().set())
        return;
    StatementSender* s = sender();
    if (s == nullptr)
        return;
    sending_ = true;
    deliver(*s, lrs(), paths::dataDir(), 0, [this](const SendReport& r) { sent(r); });
}

void Recorder::sent(const SendReport& r) {
    sending_ = false;
    lastReport_ = r;
    using O = SendReport::Outcome;
    if (r.outcome == O::Empty) {
        backoffMs_ = 0;
        return;
    }
    if (r.outcome == O::Waiting || r.outcome == O::Busy) {
        backoffMs_ = 0;
        scheduleSend(r.outcome == O::Busy ? kBusyRetryMs : kSendDelayMs);
        return;
    }
    backoffMs_ = backoffMs_ == 0 ? kFirstRetryMs : std::min(backoffMs_ * 2, kLastRetryMs);
    scheduleSend(backoffMs_);
}

} // namespace m6::xapi
