// The learning records without a network or a window: the statements, the
// LRS address rules, the queue in the data folder with the learners'
// accounts, and one send through a sender that answers as the test says.

#include "learners/readings.h"
#include "shell/datalock.h"
#include "shell/wholefile.h"
#include "support/testmain.h"
#include "support/testtopics.h"
#include "xapi/delivery.h"
#include "xapi/queue.h"
#include "xapi/statement.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace m6::xapi;

namespace {

Lrs school() {
    Lrs l;
    l.endpoint = QStringLiteral("https://lrs.example.jp/data/xAPI");
    l.key = QStringLiteral("k");
    l.secret = QStringLiteral("s");
    l.homepage = QStringLiteral("https://sis.example.jp/");
    return l;
}

Event answered(const QString& learner, int topic, const QString& problem, bool right) {
    Event e;
    e.kind = Event::Kind::Answered;
    e.id = new_uuid();
    e.when = QDateTime(QDate(2026, 12, 12), QTime(10, 0, 5), Qt::OffsetFromUTC, 9 * 3600);
    e.registration = QStringLiteral("0f6e3b1c-0000-4000-8000-000000000001");
    e.learner = learner;
    e.topic = topic;
    e.problem = problem;
    e.answer = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")};
    e.right = right;
    return e;
}

Event completed(const QString& learner, int topic, int points, qint64 ms, bool review) {
    Event e;
    e.kind = Event::Kind::Completed;
    e.id = new_uuid();
    e.when = QDateTime(QDate(2026, 12, 12), QTime(10, 3), Qt::UTC);
    e.registration = QStringLiteral("0f6e3b1c-0000-4000-8000-000000000001");
    e.learner = learner;
    e.topic = topic;
    e.points = points;
    e.durationMs = ms;
    e.review = review;
    return e;
}

QString idOf(const QJsonObject& s) {
    return s.value(QStringLiteral("id")).toString();
}

// A sender that takes or refuses as the test scripts it, batch by batch.
class ScriptedSender : public StatementSender {
public:
    // How many statements to take before ending, and how to end.
    int takeCount = 1 << 30;
    SendEnd end;
    QList<QStringList> told; // the ids taken, as told
    QList<QJsonObject> given;
    void send(const Target&, const QList<QJsonObject>& statements,
              std::function<bool(const QStringList&)> taken,
              std::function<void(const SendEnd&)> done) override {
        given = statements;
        const int n = std::min(takeCount, static_cast<int>(statements.size()));
        QStringList ids;
        for (int i = 0; i < n; ++i)
            ids << idOf(statements.at(i));
        if (!ids.isEmpty()) {
            told << ids;
            if (!taken(ids)) {
                SendEnd stopped;
                stopped.outcome = SendEnd::Outcome::Stopped;
                done(stopped);
                return;
            }
        }
        done(end);
    }
    bool busy() const override { return false; }
};

SendReport deliverNow(StatementSender& s, const Lrs& lrs, const QString& dir) {
    SendReport out;
    bool called = false;
    deliver(s, lrs, dir, 0, [&](const SendReport& r) {
        out = r;
        called = true;
    });
    if (!called)
        qFatal("deliver did not finish");
    return out;
}

QStringList queuedIds(const QString& dir) {
    QStringList ids;
    for (const Queued& q : read_queue(dir).statements)
        ids << q.id;
    return ids;
}

} // namespace

class TstXapiCore : public QObject {
    Q_OBJECT

private slots:
    // The topics as the program has them: a problem's activity names its
    // line as its topic reads it back.
    void initTestCase() { m6::test::register_every_topic(); }

    void durations_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "PT0S";
        QTest::newRow("whole seconds") << qint64(42000) << "PT42S";
        QTest::newRow("hundredths") << qint64(1234) << "PT1.23S";
        QTest::newRow("rounded up") << qint64(1999) << "PT2S";
        QTest::newRow("minutes") << qint64(65250) << "PT1M5.25S";
        QTest::newRow("an hour and a bit") << qint64(3600000 + 120000 + 7000) << "PT1H2M7S";
        QTest::newRow("never negative") << qint64(-5) << "PT0S";
    }
    void durations() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(iso_duration(ms), text);
    }

    void endpoints_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<bool>("usable");
        QTest::newRow("https") << "https://lrs.example.jp/xAPI/" << true;
        QTest::newRow("https, no slash") << "https://lrs.example.jp/data/xAPI" << true;
        QTest::newRow("http on loopback") << "http://127.0.0.1:8080/xAPI/" << true;
        QTest::newRow("http on localhost") << "http://localhost:8080/xAPI/" << true;
        QTest::newRow("http on IPv6 loopback") << "http://[::1]:8080/xAPI/" << true;
        QTest::newRow("plain http across the network") << "http://lrs.example.jp/xAPI/" << false;
        QTest::newRow("loopback look-alike") << "http://127.0.0.1.example.jp/xAPI/" << false;
        QTest::newRow("another scheme") << "ftp://lrs.example.jp/xAPI/" << false;
        QTest::newRow("no scheme") << "lrs.example.jp/xAPI/" << false;
        QTest::newRow("secret in the address") << "https://k:s@lrs.example.jp/xAPI/" << false;
        QTest::newRow("empty") << "" << false;
    }
    void endpoints() {
        QFETCH(QString, endpoint);
        QFETCH(bool, usable);
        QCOMPARE(endpoint_problem(endpoint).isEmpty(), usable);
    }

    void statementsResource() {
        Lrs l = school();
        QCOMPARE(l.statementsUrl().toString(),
                 QStringLiteral("https://lrs.example.jp/data/xAPI/statements"));
        l.endpoint += QLatin1Char('/');
        QCOMPARE(l.statementsUrl().toString(),
                 QStringLiteral("https://lrs.example.jp/data/xAPI/statements"));
        // Without a home page the accounts belong to the LRS's own site.
        l.homepage.clear();
        QCOMPARE(l.homePage(), QStringLiteral("https://lrs.example.jp/"));
    }

    void answeredStatement_data() {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("review");
        QTest::addColumn<bool>("scored");
        QTest::newRow("right") << true << false << true;
        QTest::newRow("wrong") << false << false << true;
        QTest::newRow("second try") << true << false << false;
        QTest::newRow("in the review") << false << true << true;
    }
    void answeredStatement() {
        QFETCH(bool, right);
        QFETCH(bool, review);
        QFETCH(bool, scored);
        Event e = answered(QStringLiteral("はなこ"), 11, QStringLiteral("12 16"), right);
        e.review = review;
        e.scored = scored;
        const QJsonObject a =
            actor(QStringLiteral("https://sis.example.jp/"), QStringLiteral("S-1"));
        const QJsonObject s = statement(e, a);
        QCOMPARE(idOf(s), e.id);
        QCOMPARE(s.value("verb").toObject().value("id").toString(),
                 QStringLiteral("http://adlnet.gov/expapi/verbs/answered"));
        QCOMPARE(s.value("actor").toObject(), a);
        const QJsonObject result = s.value("result").toObject();
        QCOMPARE(result.value("success").toBool(), right);
        QCOMPARE(result.value("response").toString(), QStringLiteral("1[,]3[,]2"));
        QCOMPARE(result.value("extensions").toObject().value(kScoredExtension).toBool(), scored);
        QVERIFY(!result.contains("score"));
        const QJsonObject context = s.value("context").toObject();
        QCOMPARE(context.value("registration").toString(), e.registration);
        QCOMPARE(context.value("extensions").toObject().value(kReviewExtension).toBool(), review);
        const QString parent = context.value("contextActivities")
                                   .toObject()
                                   .value("parent")
                                   .toArray()
                                   .at(0)
                                   .toObject()
                                   .value("id")
                                   .toString();
        QCOMPARE(parent, review ? review_activity() : topic_activity(11));
        // Japan's time, written with its offset.
        QCOMPARE(s.value("timestamp").toString(), QStringLiteral("2026-12-12T10:00:05.000+09:00"));
        // The object names the topic (menu number 11) and the problem.
        const QString object = s.value("object").toObject().value("id").toString();
        QVERIFY2(object.startsWith(
                     QStringLiteral("https://morinoapri.jp/mizumo6/xapi/topic/11/problem/")),
                 qPrintable(object));
        QVERIFY(QUrl(object, QUrl::StrictMode).isValid());
    }

    // The same problem has the same activity id from run to run; different
    // problems and topics have different ones.
    void activityIdsAreStable() {
        const QString a = problem_activity(12, QStringLiteral("0 0 5"));
        QCOMPARE(problem_activity(12, QStringLiteral("0 0 5")), a);
        QVERIFY(problem_activity(12, QStringLiteral("0 0 6")) != a);
        QVERIFY(problem_activity(13, QStringLiteral("0 0 5")) != a);
        QVERIFY(topic_activity(1) != topic_activity(2));
        QVERIFY(a.startsWith(topic_activity(12) + QLatin1Char('/')));
    }

    void completedStatement_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("review");
        QTest::newRow("70") << 70 << false;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("100") << 100 << false;
        QTest::newRow("review, 67") << 67 << true;
    }
    void completedStatement() {
        QFETCH(int, points);
        QFETCH(bool, review);
        const Event e = completed(QString(), 4, points, 83500, review);
        const QJsonObject s =
            statement(e, actor(QStringLiteral("https://sis.example.jp/"), QStringLiteral("X")));
        QCOMPARE(s.value("verb").toObject().value("id").toString(),
                 QStringLiteral("http://adlnet.gov/expapi/verbs/completed"));
        const QJsonObject score = s.value("result").toObject().value("score").toObject();
        QCOMPARE(score.value("raw").toInt(), points);
        QCOMPARE(score.value("min").toInt(), 0);
        QCOMPARE(score.value("max").toInt(), 100);
        QVERIFY(std::abs(score.value("scaled").toDouble() - points / 100.0) < 1e-12);
        QCOMPARE(s.value("result").toObject().value("duration").toString(),
                 QStringLiteral("PT1M23.50S"));
        QCOMPARE(s.value("context")
                     .toObject()
                     .value("extensions")
                     .toObject()
                     .value(kReviewExtension)
                     .toBool(),
                 review);
        QCOMPARE(s.value("object").toObject().value("id").toString(),
                 review ? review_activity() : topic_activity(4));
    }

    void actorNamesOnlyWhenAsked() {
        const QJsonObject bare =
            actor(QStringLiteral("https://sis.example.jp/"), QStringLiteral("S-1"));
        QVERIFY(!bare.contains("name"));
        QCOMPARE(bare.value("account").toObject().value("name").toString(), QStringLiteral("S-1"));
        QCOMPARE(bare.value("account").toObject().value("homePage").toString(),
                 QStringLiteral("https://sis.example.jp/"));
        const QJsonObject named = actor(QStringLiteral("https://sis.example.jp/"),
                                        QStringLiteral("S-1"), QStringLiteral("はなこ"));
        QCOMPARE(named.value("name").toString(), QStringLiteral("はなこ"));
    }

    // Queued in order, each learner as their account: the school's id when
    // the class list gave one, otherwise one random id kept for good.
    void queueKeepsOrderAndAccounts() {
        QTemporaryDir dir;
        m6::learners::LearnerInfos infos;
        infos.insert(QStringLiteral("はなこ"),
                     {QStringLiteral("はなこ"), QStringLiteral("S-0042")});
        QCOMPARE(m6::learners::write_learner_infos(dir.path(), infos), m6::WholeFileError::None);

        QList<Event> events;
        for (int i = 0; i < 5; ++i)
            events << answered(i % 2 == 0 ? QStringLiteral("はなこ") : QStringLiteral("たろう"), 1,
                               QStringLiteral("p%1").arg(i), true);
        events << completed(QString(), 1, 50, 1000, false);
        QStringList ids;
        for (const Event& e : events)
            ids << e.id;
        Lrs l = school();
        QList<Event> toWrite = events;
        QCOMPARE(enqueue(dir.path(), l, toWrite, 0), QueueWrite::Done);
        QVERIFY(toWrite.isEmpty());
        QCOMPARE(queuedIds(dir.path()), ids);
        QCOMPARE(queue_length(dir.path()), 6);

        const QList<Queued> q = read_queue(dir.path()).statements;
        auto account = [](const Queued& x) {
            return x.statement.value("actor")
                .toObject()
                .value("account")
                .toObject()
                .value("name")
                .toString();
        };
        QCOMPARE(account(q[0]), QStringLiteral("S-0042"));
        const QString taro = account(q[1]);
        const QString everyone = account(q[5]);
        QVERIFY(!taro.isEmpty() && taro != everyone && !everyone.isEmpty());
        QCOMPARE(account(q[3]), taro);
        for (const Queued& x : q)
            QVERIFY(!x.statement.value("actor").toObject().contains("name"));
        // Kept: the next run gives たろう the same account.
        QCOMPARE(*account_name(dir.path(), QStringLiteral("たろう")), taro);
        QCOMPARE(*account_name(dir.path(), QString()), everyone);

        // Names go only when the teacher says so.
        l.sendNames = true;
        QList<Event> named{answered(QStringLiteral("たろう"), 1, QStringLiteral("x"), false)};
        QCOMPARE(enqueue(dir.path(), l, named, 0), QueueWrite::Done);
        QCOMPARE(read_queue(dir.path())
                     .statements.last()
                     .statement.value("actor")
                     .toObject()
                     .value("name")
                     .toString(),
                 QStringLiteral("たろう"));
    }

    void queueWaitsForTheLockAndNeverFollowsALink() {
        QTemporaryDir dir;
        {
            // Another program holds the folder's lock: nothing is written and
            // the events stay for a later try.
            QLockFile other(QDir(dir.path()).filePath(QString::fromLatin1(m6::kDataLockName)));
            QVERIFY(other.tryLock(0));
            QList<Event> events{answered(QString(), 1, QStringLiteral("a"), true)};
            QCOMPARE(enqueue(dir.path(), school(), events, 0), QueueWrite::Busy);
            QCOMPARE(events.size(), 1);
            QCOMPARE(queue_length(dir.path()), 0);
        }
        // A queue folder that is a link to somewhere else is never written
        // through, nor read.
        QTemporaryDir elsewhere;
        QVERIFY(QFile::link(elsewhere.path(), queue_dir(dir.path())));
        QList<Event> events{answered(QString(), 1, QStringLiteral("a"), true)};
        QCOMPARE(enqueue(dir.path(), school(), events, 0), QueueWrite::Failed);
        QCOMPARE(events.size(), 1);
        QVERIFY(QDir(elsewhere.path()).entryList(QDir::Files).isEmpty());
        QCOMPARE(queue_length(dir.path()), 0);
    }

    // A damaged file stays where it is and is never sent; the rest goes.
    void unreadableFilesStay() {
        QTemporaryDir dir;
        QList<Event> events{answered(QString(), 1, QStringLiteral("a"), true)};
        QCOMPARE(enqueue(dir.path(), school(), events, 0), QueueWrite::Done);
        QFile bad(
            QDir(queue_dir(dir.path())).filePath(QStringLiteral("0000000000000-000000-bad.json")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("{\"id\": ");
        bad.close();
        const QueueContents c = read_queue(dir.path());
        QCOMPARE(c.statements.size(), 1);
        QCOMPARE(c.unreadable, QStringList{QStringLiteral("0000000000000-000000-bad.json")});

        ScriptedSender s;
        const SendReport r = deliverNow(s, school(), dir.path());
        QCOMPARE(s.given.size(), 1);
        QCOMPARE(r.taken, 1);
        QCOMPARE(r.remaining, 1);
        QCOMPARE(r.outcome, SendReport::Outcome::Failed);
        QVERIFY2(r.reason.contains(QStringLiteral("bad.json")), qPrintable(r.reason));
        QVERIFY(bad.exists());
    }

    // What the LRS has taken leaves the queue; what it has not stays, however
    // the send ends.
    void deliveryRemovesOnlyWhatWasTaken_data() {
        QTest::addColumn<int>("takeCount");
        QTest::addColumn<int>("end");     // SendEnd::Outcome
        QTest::addColumn<int>("outcome"); // SendReport::Outcome
        using E = SendEnd::Outcome;
        using O = SendReport::Outcome;
        QTest::newRow("all taken") << 100 << int(E::Delivered) << int(O::Empty);
        QTest::newRow("unreachable at once") << 0 << int(E::Unreachable) << int(O::Unreachable);
        QTest::newRow("unreachable after 4") << 4 << int(E::Unreachable) << int(O::Unreachable);
        QTest::newRow("key refused") << 0 << int(E::Refused) << int(O::Refused);
        QTest::newRow("some refused") << 5 << int(E::Rejected) << int(O::Rejected);
    }
    void deliveryRemovesOnlyWhatWasTaken() {
        QFETCH(int, takeCount);
        QFETCH(int, end);
        QFETCH(int, outcome);
        QTemporaryDir dir;
        QList<Event> events;
        for (int i = 0; i < 7; ++i)
            events << answered(QString(), 2, QStringLiteral("p%1").arg(i), i % 2 == 0);
        const QList<Event> all = events;
        QCOMPARE(enqueue(dir.path(), school(), events, 0), QueueWrite::Done);

        ScriptedSender s;
        s.takeCount = takeCount;
        s.end.outcome = static_cast<SendEnd::Outcome>(end);
        s.end.detail = QStringLiteral("HTTP 503");
        const SendReport r = deliverNow(s, school(), dir.path());
        const int taken = std::min(takeCount, 7);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.taken, taken);
        QCOMPARE(r.remaining, 7 - taken);
        QStringList left;
        for (int i = taken; i < 7; ++i)
            left << all[i].id;
        QCOMPARE(queuedIds(dir.path()), left);
        QCOMPARE(r.reason.isEmpty(), r.outcome == SendReport::Outcome::Empty);
    }

    // The lock held by another program when the LRS has taken a batch: the
    // statements stay queued (they go again, and the LRS keeps each id once).
    void deliveryWhileTheFolderIsBusy() {
        QTemporaryDir dir;
        QList<Event> events{answered(QString(), 2, QStringLiteral("a"), true),
                            answered(QString(), 2, QStringLiteral("b"), true)};
        QCOMPARE(enqueue(dir.path(), school(), events, 0), QueueWrite::Done);
        QLockFile other(QDir(dir.path()).filePath(QString::fromLatin1(m6::kDataLockName)));
        QVERIFY(other.tryLock(0));
        ScriptedSender s;
        const SendReport r = deliverNow(s, school(), dir.path());
        QCOMPARE(r.outcome, SendReport::Outcome::Busy);
        QCOMPARE(r.remaining, 2);
        other.unlock();
        const SendReport again = deliverNow(s, school(), dir.path());
        QCOMPARE(again.outcome, SendReport::Outcome::Empty);
        QCOMPARE(again.remaining, 0);
    }

    void nothingSentWithoutAUsableLrs() {
        QTemporaryDir dir;
        QList<Event> events{answered(QString(), 2, QStringLiteral("a"), true)};
        QCOMPARE(enqueue(dir.path(), school(), events, 0), QueueWrite::Done);
        ScriptedSender s;
        Lrs none;
        SendReport r = deliverNow(s, none, dir.path());
        QCOMPARE(r.outcome, SendReport::Outcome::Failed);
        QCOMPARE(r.remaining, 1);
        Lrs plain = school();
        plain.endpoint = QStringLiteral("http://lrs.example.jp/xAPI/");
        r = deliverNow(s, plain, dir.path());
        QCOMPARE(r.outcome, SendReport::Outcome::Failed);
        QVERIFY(s.given.isEmpty());
        QCOMPARE(queue_length(dir.path()), 1);
    }
};

M6_TEST_GUILESS_MAIN(TstXapiCore)
#include "tst_xapi_core.moc"
