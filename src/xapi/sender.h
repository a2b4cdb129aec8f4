#pragma once
// Talking to the LRS. The network machinery lives in a module of its own,
// loaded when the first statement is to be sent, so start-up never loads
// the network libraries; this header is all the program sees of it. The
// module only sends: the queue, and what is taken off it, stay with the
// program (delivery.h).

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace m6::xapi {

struct Target {
    QUrl statements; // the statements resource
    QString key;     // Basic authentication; none sent when both are empty
    QString secret;
};

struct SendEnd {
    enum class Outcome {
        Delivered,   // every statement was taken
        Unreachable, // no answer, a certificate that does not hold, or an LRS failure
        Refused,     // the LRS refused the key and secret (401, 403)
        Rejected,    // the LRS refused some statements themselves; the others were taken
        Stopped,     // the program stopped the send
    };
    Outcome outcome = Outcome::Delivered;
    QString detail;       // the HTTP status or the network's own words
    QStringList rejected; // ids of the statements refused
};

class StatementSender {
public:
    virtual ~StatementSender() = default;
    // Sends `statements` (each with its "id"), a batch at a time, and
    // returns at once. `taken` hears the ids of each batch the LRS has taken,
    // as soon as it has (an id it held already counts as taken); a false
    // answer stops the send. `done` is called once, from the event loop.
    virtual void send(const Target& target, const QList<QJsonObject>& statements,
                      std::function<bool(const QStringList& ids)> taken,
                      std::function<void(const SendEnd& end)> done) = 0;
    virtual bool busy() const = 0;
};

} // namespace m6::xapi

// The module's one entry point.
extern "C" m6::xapi::StatementSender* m6_create_statement_sender();
using M6CreateStatementSender = m6::xapi::StatementSender* (*)();
