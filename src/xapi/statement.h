#pragma once
// The learning records a school's learning record store (LRS) is sent: one
// "answered" statement for every judged problem and one "completed" for every
// finished drill. The pupil is an account on the school's system, never a
// name, unless the teacher has chosen to send names.

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace m6::xapi {

inline const QString kXapiVersion = QStringLiteral("1.0.3");
inline const QString kAnswered = QStringLiteral("http://adlnet.gov/expapi/verbs/answered");
inline const QString kCompleted = QStringLiteral("http://adlnet.gov/expapi/verbs/completed");

// The settings group "xapi" as a teacher wrote it.
struct Lrs {
    QString endpoint; // the LRS's xAPI address, "https://lrs.example.jp/xAPI/"
    QString key;      // Basic authentication: user
    QString secret;   // and password
    QString homepage; // the school system the pupils' accounts belong to
    bool sendNames = false;

    bool set() const { return !endpoint.trimmed().isEmpty(); }
    // The statements resource under the endpoint.
    QUrl statementsUrl() const;
    // The accounts' home page: the setting, or the endpoint's own site.
    QString homePage() const;
};

// Why `endpoint` cannot be used ("" when it can): it must be an absolute
// https address; plain http only on this computer's own loopback, where
// nothing crosses the network.
QString endpoint_problem(const QString& endpoint);

// One thing a pupil did, fixed when it happened: its statement id, the time
// and the drill (registration) are given before anything is written or sent.
struct Event {
    enum class Kind { Answered, Completed };
    Kind kind = Kind::Answered;
    QString id;           // the statement's UUID, without braces
    QDateTime when;       // when it happened
    QString registration; // the drill's UUID: every statement of one drill shares it
    QString learner;      // the learner in use, "" for everyone together
    int topic = 0;        // menu number of the topic
    bool review = false;  // a problem or drill of the review of missed problems
    // Answered:
    QString problem;    // the problem's line (problem_code)
    QStringList answer; // the boxes as the pupil filled them
    bool right = false; // judged right
    bool scored = true; // false on the second try at the problem before
    // Completed:
    int points = 0;        // the score out of 100
    qint64 durationMs = 0; // from the first problem to the end
};

// The actor: an account (home page and name), with the learner's name only
// when `name` is given.
QJsonObject actor(const QString& homePage, const QString& accountName, const QString& name = {});

// The statement of an event for `actor`.
QJsonObject statement(const Event& e, const QJsonObject& actor);

// Activity ids, stable from run to run and computer to computer: a topic (by
// its number in the menu), a problem of it (by the problem's own text), and
// the review.
QString topic_activity(int topic);
QString problem_activity(int topic, const QString& problem);
QString review_activity();
// Marks a statement of the review (context extension, true or false).
inline const QString kReviewExtension =
    QStringLiteral("https://morinoapri.jp/mizumo6/xapi/extensions/review");
// False on the unscored second try (result extension).
inline const QString kScoredExtension =
    QStringLiteral("https://morinoapri.jp/mizumo6/xapi/extensions/scored");

// ISO 8601 duration, "PT1M5.25S" (hundredths of a second, as far as xAPI keeps).
QString iso_duration(qint64 ms);
// ISO 8601 timestamp with milliseconds and the offset from UTC.
QString timestamp(const QDateTime& when);

// A new random UUID without braces.
QString new_uuid();

} // namespace m6::xapi
