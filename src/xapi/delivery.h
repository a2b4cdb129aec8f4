#pragma once
// One send of the queue: the statements it holds go to the LRS through the
// sender module, and each one the LRS has taken leaves the queue at once
// (under the folder's lock). Whatever stops the send, what was not taken
// stays queued, so a send cut off anywhere (a kill, a power cut) loses
// nothing and, since the LRS keeps each id once, duplicates nothing.

#include "xapi/sender.h"
#include "xapi/statement.h"

#include <QString>

#include <functional>

namespace m6::xapi {

struct SendReport {
    enum class Outcome {
        Empty,       // nothing waits any more
        Unreachable, // no answer, a certificate that does not hold, or an LRS failure
        Refused,     // the LRS refused the key and secret
        Rejected,    // the LRS refused some statements themselves
        Busy,        // taken statements could not leave the queue yet (the folder's lock)
        Failed,      // no LRS set, or the queue cannot be read or written
        Waiting,     // everything sent was taken, but more has been queued since
    };
    Outcome outcome = Outcome::Empty;
    int taken = 0;     // statements the LRS took in this send
    int remaining = 0; // statements still queued, unreadable files among them
    QString reason;    // for the teacher, Japanese / English; "" when Empty
};

// Sends the queue of `dataDir`; `done` is called once (from the event loop,
// or at once when nothing can be sent). Waits at most `lockWaitMs` for the
// folder's lock when taking statements off the queue.
void deliver(StatementSender& sender, const Lrs& lrs, const QString& dataDir, int lockWaitMs,
             std::function<void(const SendReport&)> done);

// Where a send can be cut off. Only tests install a hook (to end the process
// after the LRS has taken a batch but before the queue has changed).
using DeliveryHook = void (*)();
void set_delivery_hook(DeliveryHook hook);

} // namespace m6::xapi
