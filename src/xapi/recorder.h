#pragma once
// Hears every drill and turns it into statements for the LRS. Nothing here
// waits: a statement is made when the problem is judged, written to the
// queue once the mark is up (taking the folder's lock only when it is free
// at once, else trying again a moment later), and the queue is sent in the
// background, again and again with growing pauses while the LRS cannot be
// reached. The pupil never sees any of it.

#include "drill/session.h"
#include "xapi/delivery.h"
#include "xapi/statement.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace m6::xapi {

class Recorder : public drill::Listener {
public:
    static Recorder& instance();

    void judged(const drill::Judged& j) override;
    void begun(int topic, bool given) override;
    void finished(const drill::Finished& f) override;

    // Sends the queue now unless a send is under way.
    void sendNow();
    // Writes what is still waiting to be queued, waiting for the lock as a
    // save does (the program is ending).
    void flushAtExit();

    // Not yet in the queue.
    int pending() const { return static_cast<int>(pending_.size()); }
    // The pause before the next try after a failed send (0 after a good one).
    int backoffMs() const { return backoffMs_; }
    const std::optional<SendReport>& lastReport() const { return lastReport_; }
    // Forgets the settings read and the drill under way (a new run, a test).
    void reset();

private:
    const Lrs& lrs();
    void add(Event e);
    void flush(int lockWaitMs);
    void scheduleFlush(int ms);
    void scheduleSend(int ms);
    void sent(const SendReport& r);

    std::optional<Lrs> lrs_;
    QList<Event> pending_;
    QString registration_;
    QDateTime start_;
    bool review_ = false;
    bool flushScheduled_ = false;
    bool sendScheduled_ = false;
    bool sending_ = false;
    bool quitHooked_ = false;
    int backoffMs_ = 0;
    std::optional<SendReport> lastReport_;
};

// Pauses of the background sender, in milliseconds.
inline constexpr int kSendDelayMs = 2000;   // after a statement, so a drill goes in batches
inline constexpr int kFirstRetryMs = 5000;  // after a failed send, doubled each time
inline constexpr int kLastRetryMs = 600000; // at most ten minutes
inline constexpr int kBusyRetryMs = 1000;   // the folder's lock was held

} // namespace m6::xapi
