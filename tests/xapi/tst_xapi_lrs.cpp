// The learning records against a real LRS: an open-source statement service
// run by node on this computer's loopback, with statements kept in memory
// and test authentication (tools/setup.sh installs it). What the program
// sent is read back from it: a seeded drill's statements, the score, each
// statement once after a send killed half-way, nothing lost while the LRS
// was down.

#include "app/wiring.h"
#include "drill/session.h"
#include "fractions/fractiondrill.h"
#include "learners/readings.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "support/screens.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"
#include "xapi/queue.h"
#include "xapi/recorder.h"
#include "xapi/register.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using m6test::control;
using m6test::settle;
using m6test::shown_window;

namespace {

// The same key and secret go into the program's settings through setLrs and into the Basic
// credentials that statements() sends, so the program and the reading side authenticate the same
// way.
const QString kKey = QStringLiteral("mizumo6-test");
const QString kSecret = QStringLiteral("secret");
// setLrs saves this as the home page, and drillWhileDownThenDelivered checks that every actor
// account delivered carries it as homePage.
const QString kHome = QStringLiteral("https://sis.example.jp/");

// The statement service's start file, where tools/setup.sh puts it (or
// where M6_LRS_SERVER names it).
QString lrs_server() {
    // A set M6_LRS_SERVER wins outright: the search below is skipped, and the path is returned
    // even if no file is there.
    const QString named = qEnvironmentVariable("M6_LRS_SERVER");
    if (!named.isEmpty())
        return named;
    // The system-wide cache is tried first, then the per-user one under XDG_CACHE_HOME, or under
    // ~/.cache when that variable is unset.
    const QString tail = QStringLiteral("/node_modules/xapi-statements/dist/server.js");
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath() + "/.cache");
    for (const QString& root :
         {QStringLiteral("/var/cache/mizumo6-npm"), cache + QStringLiteral("/mizumo6-npm")})
        if (QFile::exists(root + tail))
            return root + tail;
    // An empty result means nothing was found; needNode turns this into a failure when node is
    // installed.
    return QString();
}

// A port nothing listens on at the moment.
quint16 free_port() {
    // Port 0 lets the system pick a free port. The server closes when s is destroyed on return, so
    // the port is released for the LRS, or left with nobody listening for the down cases.
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        qFatal("no free port");
    return s.serverPort();
}

// True only if a loopback TCP connection completes within 200 ms. Used to poll until a started
// service accepts connections.
bool listening(quint16 port) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    return s.waitForConnected(200);
}

// Runs the statement service as a node child process on one loopback port, with a temporary
// directory for the patch and logs. Each instance starts with empty in-memory storage. The
// destructor kills it, so the LRS exists only while the object is in scope.
class Lrs {
public:
    Lrs(const QString& node, quint16 port) : port_(port) {
        // The service listens on every address; on loopback only here.
        const QString patch = dir_.filePath(QStringLiteral("loopback.js"));
        QFile f(patch);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the loopback patch");
        f.write("const net = require('net');\n"
                "const listen = net.Server.prototype.listen;\n"
                "net.Server.prototype.listen = function (port, ...rest) {\n"
                "  if (typeof port === 'number' || typeof port === 'string') {\n"
                "    const cb = rest.find((a) => typeof a === 'function');\n"
                "    return listen.call(this, Number(port), '127.0.0.1', cb);\n"
                "  }\n"
                "  return listen.call(this, port, ...rest);\n"
                "};\n");
        f.close();
        // Memory-backed models and storage mean each Lrs starts with no statements. That is why
        // the tests can compare counts read back from a fresh instance exactly.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("EXPRESS_PORT", QString::number(port));
        env.insert("MODELS_REPO", "memory");
        env.insert("STORAGE_REPO", "memory");
        env.insert("AUTH_REPO", "test");
        env.insert("EVENTS_REPO", "test");
        env.insert("WINSTON_CONSOLE_LEVEL", "error");
        env.insert("EXPRESS_MORGAN_DIRECTORY", dir_.filePath("logs"));
        env.insert("NODE_NO_WARNINGS", "1");
        p_.setProcessEnvironment(env);
        p_.setWorkingDirectory(dir_.path());
        // Merging stdout and stderr lets output() return everything the service printed, for the
        // failure message when ready() is false.
        p_.setProcessChannelMode(QProcess::MergedChannels);
        // start returns at once; ready() must be called before the endpoint is used.
        p_.start(node, {QStringLiteral("--require"), patch, lrs_server()});
    }
    // p_ is declared after dir_, so it is destroyed first; killing and waiting here ends node
    // before the temporary directory it works in is removed.
    ~Lrs() {
        p_.kill();
        p_.waitForFinished(5000);
    }
    // Polls up to 300 times with a 100 ms pause, plus up to 200 ms per connect attempt. It gives
    // up early with false if node has exited, for example when the script path is empty or the
    // port was taken.
    bool ready() {
        for (int i = 0; i < 300; ++i) {
            if (p_.state() == QProcess::NotRunning)
                return false;
            if (listening(port_))
                return true;
            QTest::qWait(100);
        }
        return false;
    }
    // With merged channels this returns whatever node has printed so far and is not yet read.
    QString output() { return QString::fromUtf8(p_.readAll()); }
    // The trailing slash matters: statements() appends the resource name to it and resolves
    // relative "more" links against it.
    QString endpoint() const { return QStringLiteral("http://127.0.0.1:%1/xAPI/").arg(port_); }

    // Every statement the service holds, oldest first.
    QList<QJsonObject> statements() {
        QList<QJsonObject> out;
        QNetworkAccessManager nam;
        QUrl url(endpoint() + QStringLiteral("statements?limit=500&ascending=true"));
        for (int page = 0; page < 20 && url.isValid(); ++page) {
            QNetworkRequest r(url);
            // xAPI requests carry the version header; the credentials are key:secret in base64 as
            // HTTP Basic requires.
            r.setRawHeader("X-Experience-API-Version", "1.0.3");
            r.setRawHeader("Authorization", "Basic " + (kKey + ":" + kSecret).toUtf8().toBase64());
            QNetworkReply* reply = nam.get(r);
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            // Whichever comes first, the reply finishing or this 10 s timer, quits the loop.
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
            const QJsonObject result = QJsonDocument::fromJson(reply->readAll()).object();
            // The reply is freed later by the event loop rather than deleted inside this handler's
            // flow.
            reply->deleteLater();
            for (const QJsonValue& v : result.value("statements").toArray())
                out << v.toObject();
            const QString more = result.value("more").toString();
            if (more.isEmpty())
                break;
            // A relative "more" such as a path is resolved against the endpoint, keeping its
            // scheme, host and port; an absolute one replaces it. An invalid result stops the loop
            // through the url.isValid() check.
            url = QUrl(endpoint()).resolved(QUrl(more));
        }
        return out;
    }

private:
    // Declared before p_ so it is constructed before the constructor body writes the patch into
    // it.
    QTemporaryDir dir_;
    quint16 port_;
    QProcess p_;
};

struct Run {
    // -1 stays when the program timed out and was killed, or ended abnormally, so checks against
    // 0, 1 or 2 fail in those cases.
    int code = -1;
    QString out;
    QString err;
};

// Both helpers return an empty string when the field is missing.
QString idOf(const QJsonObject& s) {
    return s.value("id").toString();
}
QString verbOf(const QJsonObject& s) {
    return s.value("verb").toObject().value("id").toString();
}

} // namespace

class TstXapiLrs : public QObject {
    Q_OBJECT
    m6test::TestEnv env;
    // Made in init and dropped in cleanup; ts() dereferences it, so it may only be used between
    // those two.
    std::unique_ptr<m6test::ScopedSeams> seams;
    // What the drills of one test share, made afresh for each test before
    // the program is wired around it.
    std::unique_ptr<m6::drill::Drills> drills;
    // Found once in initTestCase; empty when node is not on PATH, which makes needNode skip the
    // test.
    QString node;
    m6test::TestSeams& ts() { return **seams; }

    // A missing node skips the test; node present but the service script missing is a failure
    // instead.
    void needNode() {
        if (node.isEmpty())
            QSKIP("node is not installed");
        // Installed by tools/setup.sh wherever node is: missing is a fault.
        QVERIFY2(!lrs_server().isEmpty(),
                 "xapi-statements is missing: run M6_WITH_TOOLS=1 tools/setup.sh");
    }
    // An empty endpoint is how the tests switch the LRS off. The recorder is reset after saving so
    // it starts fresh under the new settings.
    void setLrs(const QString& endpoint) {
        m6::xapi::Lrs l;
        l.endpoint = endpoint;
        l.key = kKey;
        l.secret = kSecret;
        l.homepage = kHome;
        QVERIFY(m6::xapi::save_lrs(l));
        m6::xapi::Recorder::instance().reset();
    }
    // The program, as a teacher runs it, with this test's settings.
    Run program(const QStringList& args) {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("XDG_CONFIG_HOME", env.settingsDir());
        e.remove("DISPLAY");
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(M6_PROGRAM), args);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return Run{};
        }
        return Run{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                   QString::fromUtf8(p.readAllStandardOutput()),
                   QString::fromUtf8(p.readAllStandardError())};
    }
    // Builds n answered events sharing one registration and topic 12. Problem and answer are the
    // index as text, the second is the index modulo 60, and every third one is wrong. For n = 3
    // the right flags are false, true, true.
    QList<m6::xapi::Event> someEvents(int n) {
        QList<m6::xapi::Event> events;
        for (int i = 0; i < n; ++i) {
            m6::xapi::Event e;
            e.id = m6::xapi::new_uuid();
            e.when = QDateTime(QDate(2026, 12, 12), QTime(9, 0, i % 60), Qt::UTC);
            e.registration = QStringLiteral("5b7e0c8e-1d2f-4a6b-9c3d-000000000001");
            e.topic = 12;
            e.problem = QStringLiteral("%1").arg(i);
            e.answer = {QString::number(i)};
            e.right = i % 3 != 0;
            events << e;
        }
        return events;
    }

    static QWidget* menu() { return shown_window(m6::screens::frmhyosi); }
    // If the drill is shown but not yet junbi_zumi, firing the test timers once lets its pending
    // setup run. The drill is returned either way, or null if the screen is not shown.
    m6::FractionDrill* fractionDrill() {
        auto* d = qobject_cast<m6::FractionDrill*>(shown_window(m6::screens::frmbunsu));
        if (d != nullptr && !d->junbi_zumi())
            ts().fireTimers();
        return d;
    }
    // A right answer fills lblkotae(0..2) with seisuu, bunbo and bunsi, blanking zeros. For
    // example, kotae {0, 3, 2} gives "", "3", "2". A wrong one puts 99 in the first box and blanks
    // the others.
    static void write(m6::FractionDrill* d, bool right) {
        const auto k = d->kotae();
        const auto num = [](int v) { return v != 0 ? QString::number(v) : QString(); };
        const QStringList boxes = right ? QStringList{num(k.seisuu), num(k.bunbo), num(k.bunsi)}
                                        : QStringList{QStringLiteral("99"), QString(), QString()};
        for (int i = 0; i < 3; ++i)
            control<QLabel>(d, QStringLiteral("lblkotae(%1)").arg(i))->setText(boxes[i]);
    }

private slots:
    void initTestCase() { node = QStandardPaths::findExecutable(QStringLiteral("node")); }
    // The environment is reset before the initial files are created in its data folder; seams and
    // drills are new for each test.
    void init() {
        env.reset();
        m6::paths::create_initial_files(env.dataDir());
        seams = std::make_unique<m6test::ScopedSeams>();
        drills = std::make_unique<m6::drill::Drills>();
        m6::xapi::Recorder::instance().reset();
    }
    // Windows close before the drills and seams they were wired to are dropped, the reverse of
    // init.
    void cleanup() {
        m6test::close_all_windows();
        drills.reset();
        seams.reset();
        m6::xapi::Recorder::instance().reset();
    }

    // A seeded drill with the LRS down: the drill itself writes and sends
    // nothing (all of it waits for the mark to be up), the failed send
    // leaves every statement queued, and once the LRS is up the background
    // sender delivers the ten answers and the end, each once, with the score
    // the score screen showed.
    void drillWhileDownThenDelivered() {
        needNode();
        // Nothing listens on this port yet, so the first send is refused; the Lrs started later
        // uses the same port, so the saved endpoint stays right.
        const quint16 port = free_port();
        setLrs(QStringLiteral("http://127.0.0.1:%1/xAPI/").arg(port));
        // The learner's student id becomes the actor's account name. setLrs leaves sendNames
        // unset, and the actor is checked below to carry no name.
        m6::learners::LearnerInfos infos;
        infos.insert(QStringLiteral("はなこ"),
                     {QStringLiteral("はなこ"), QStringLiteral("S-0042")});
        QCOMPARE(m6::learners::write_learner_infos(env.dataDir(), infos), m6::WholeFileError::None);
        m6::wire_program(*drills);
        PASS::kojin = true;
        PASS::namae = QStringLiteral("はなこ");
        m6::Navigator::instance().show(m6::screens::frmhyosi);
        settle();

        // Row 0 leads to the fraction drill, whose statements are checked below against
        // topic_activity(1).
        control<QListWidget>(menu(), "List1")->setCurrentRow(0);
        QTest::mouseClick(control<QPushButton>(menu(), "cmdok"), Qt::LeftButton);
        settle();
        m6::FractionDrill* d = fractionDrill();
        QVERIFY(d != nullptr);
        // Seven right and three wrong answers, so the score is 7 × 10 = 70.
        const QString pattern = QStringLiteral("RRWRRWRRWR");
        QList<bool> marks;
        for (int k = 0; k < 10; ++k) {
            const bool right = pattern.at(k) == QLatin1Char('R');
            marks << right;
            write(d, right);
            control<QPushButton>(d, "cmdtasikame")->click();
            settle();
            // Nothing has touched the data folder or the network yet.
            QCOMPARE(m6::xapi::queue_length(env.dataDir()), 0);
        }
        QWidget* score = shown_window(m6::screens::frmtokuten);
        QVERIFY(score != nullptr);
        const int points = 10 * static_cast<int>(pattern.count(QLatin1Char('R')));
        QCOMPARE(control<QLabel>(score, "Label2")->text(), QString::number(points));
        // Ten answers plus the drill's end, held in memory only.
        QCOMPARE(m6::xapi::Recorder::instance().pending(), 11);

        // The mark is up: the statements are queued, then sent and refused
        // by nobody listening.
        ts().fireTimers();
        QCOMPARE(m6::xapi::Recorder::instance().pending(), 0);
        QCOMPARE(m6::xapi::queue_length(env.dataDir()), 11);
        QTRY_VERIFY_WITH_TIMEOUT(m6::xapi::Recorder::instance().lastReport().has_value(), 20000);
        QCOMPARE(m6::xapi::Recorder::instance().lastReport()->outcome,
                 m6::xapi::SendReport::Outcome::Unreachable);
        QCOMPARE(m6::xapi::queue_length(env.dataDir()), 11);
        // A failed send leaves the queue intact and sets the wait before the next try to its first
        // value.
        QCOMPARE(m6::xapi::Recorder::instance().backoffMs(), m6::xapi::kFirstRetryMs);
        // Oldest first: the ten answers in the drill's order, then its end.
        QStringList order;
        // The queued order is kept so each answer's success and the end's position can be matched
        // against what the LRS returns.
        for (const auto& q : m6::xapi::read_queue(env.dataDir()).statements)
            order << q.id;
        const QSet<QString> queued(order.begin(), order.end());
        QCOMPARE(queued.size(), 11);

        // The LRS comes up; the next try delivers everything.
        Lrs lrs(node, port);
        QVERIFY2(lrs.ready(), qPrintable(lrs.output()));
        // Firing the timers starts the retry now instead of waiting out the backoff. lastReport()
        // already has a value from the failed send, so dereferencing it in the wait is valid.
        ts().fireTimers();
        QTRY_VERIFY_WITH_TIMEOUT(m6::xapi::Recorder::instance().lastReport()->outcome ==
                                     m6::xapi::SendReport::Outcome::Empty,
                                 20000);
        QCOMPARE(m6::xapi::queue_length(env.dataDir()), 0);
        QCOMPARE(m6::xapi::Recorder::instance().backoffMs(), 0);

        const QList<QJsonObject> held = lrs.statements();
        // Exactly eleven, with an id set equal to the queue's, means each statement arrived once.
        QCOMPARE(held.size(), 11);
        QSet<QString> ids;
        QSet<QString> registrations;
        QHash<QString, bool> success;
        QJsonObject end;
        for (const QJsonObject& s : held) {
            ids << idOf(s);
            registrations << s.value("context").toObject().value("registration").toString();
            const QJsonObject account = s.value("actor").toObject().value("account").toObject();
            QCOMPARE(account.value("name").toString(), QStringLiteral("S-0042"));
            QCOMPARE(account.value("homePage").toString(), kHome);
            QVERIFY(!s.value("actor").toObject().contains("name"));
            // Answers point at problems under the topic's activity; any other verb must be
            // completed, and that statement is the end.
            if (verbOf(s) == m6::xapi::kAnswered) {
                success.insert(idOf(s), s.value("result").toObject().value("success").toBool());
                QVERIFY(s.value("object").toObject().value("id").toString().startsWith(
                    m6::xapi::topic_activity(1) + QStringLiteral("/problem/")));
            } else {
                QCOMPARE(verbOf(s), m6::xapi::kCompleted);
                end = s;
            }
        }
        QCOMPARE(ids, queued);
        QCOMPARE(registrations.size(), 1);
        // Success flags read back in queue order must equal the pattern, for example false at the
        // third, sixth and ninth answers.
        QList<bool> successes;
        for (int k = 0; k < 10; ++k)
            successes << success.value(order.at(k));
        QCOMPARE(successes, marks);
        QCOMPARE(idOf(end), order.last());
        const QJsonObject result = end.value("result").toObject();
        QCOMPARE(result.value("score").toObject().value("raw").toInt(), points);
        // With max 100, scaled is raw / 100: 70 gives 0.7.
        QCOMPARE(result.value("score").toObject().value("scaled").toDouble(), points / 100.0);
        QCOMPARE(result.value("score").toObject().value("max").toInt(), 100);
        QCOMPARE(end.value("object").toObject().value("id").toString(),
                 m6::xapi::topic_activity(1));
        // A missing review extension reads as false, so this passes both when it is absent and
        // when it is false.
        QVERIFY(!end.value("context")
                     .toObject()
                     .value("extensions")
                     .toObject()
                     .value(m6::xapi::kReviewExtension)
                     .toBool());
    }

    // Killed after the LRS took the first batch but before the queue
    // changed, then run again: every statement is in the LRS once.
    void killedDuringSendThenAgain() {
        needNode();
        const quint16 port = free_port();
        Lrs lrs(node, port);
        QVERIFY2(lrs.ready(), qPrintable(lrs.output()));
        setLrs(lrs.endpoint());
        // Thirty events are written straight to the queue, bypassing the recorder.
        QList<m6::xapi::Event> events = someEvents(30);
        QSet<QString> all;
        for (const auto& e : events)
            all << e.id;
        QCOMPARE(m6::xapi::enqueue(env.dataDir(), m6::xapi::load_lrs(), events, 0),
                 m6::xapi::QueueWrite::Done);

        QProcess killed;
        killed.start(QStringLiteral(M6_SEND_KILLED),
                     {env.dataDir(), lrs.endpoint(), kKey, kSecret});
        QVERIFY(killed.waitForFinished(60000));
        // The helper's exit code 9 marks the hook's kill. With the queue still at 30 and the LRS
        // holding some but not all, the second run must skip what the LRS already has or resend it
        // without duplicates.
        QCOMPARE(killed.exitCode(), 9); // ended by the hook, not by itself
        QCOMPARE(m6::xapi::queue_length(env.dataDir()), 30);
        const int heldAfterKill = static_cast<int>(lrs.statements().size());
        QVERIFY2(heldAfterKill > 0 && heldAfterKill < 30,
                 qPrintable(QString::number(heldAfterKill)));

        Run r = program(
            {QStringLiteral("--send-statements"), QStringLiteral("--data-dir"), env.dataDir()});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("30")), qPrintable(r.out));
        QCOMPARE(m6::xapi::queue_length(env.dataDir()), 0);
        QStringList held;
        for (const QJsonObject& s : lrs.statements())
            held << idOf(s);
        QCOMPARE(held.size(), 30);
        // Thirty held with the same id set means the statements sent before the kill were not
        // stored twice.
        QCOMPARE(QSet<QString>(held.begin(), held.end()), all);

        // Nothing left: still a success, and nothing sent twice.
        r = program(
            {QStringLiteral("--send-statements"), QStringLiteral("--data-dir"), env.dataDir()});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(lrs.statements().size(), 30);
    }

    // An LRS that is down: the command fails, says why and how many wait,
    // and the queue is as it was.
    void sendStatementsWhileDown() {
        // No node is needed: nobody listens on this port, so the send fails to connect.
        setLrs(QStringLiteral("http://127.0.0.1:%1/xAPI/").arg(free_port()));
        QList<m6::xapi::Event> events = someEvents(3);
        QCOMPARE(m6::xapi::enqueue(env.dataDir(), m6::xapi::load_lrs(), events, 0),
                 m6::xapi::QueueWrite::Done);
        const Run r = program(
            {QStringLiteral("--send-statements"), QStringLiteral("--data-dir"), env.dataDir()});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Cannot reach the LRS")), qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("3 statement(s) still wait")), qPrintable(r.err));
        QCOMPARE(m6::xapi::queue_length(env.dataDir()), 3);
    }

    // An https LRS whose certificate nobody vouches for gets nothing: the
    // secure channel is never opened, so no statement (and no secret)
    // reaches it, and the queue stays.
    void untrustedCertificateIsRefused() {
        needNode();
        QTemporaryDir d;
        const QString key = d.filePath("key.pem"), cert = d.filePath("cert.pem");
        const QString count = d.filePath("requests");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                                  "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1"});
        QVERIFY(openssl.waitForFinished(60000));
        QVERIFY2(openssl.exitCode() == 0, openssl.readAllStandardError().constData());
        const quint16 port = free_port();
        QFile server(d.filePath("server.js"));
        QVERIFY(server.open(QIODevice::WriteOnly));
        // Every request that gets through TLS writes the running count to a file, so the file
        // exists only if a request was handled. The first arg() fills %1 to %3 with paths inside
        // JS string literals, and the second fills %4 with the port.
        server.write(QStringLiteral("const https = require('https'), fs = require('fs');\n"
                                    "let n = 0;\n"
                                    "https.createServer({key: fs.readFileSync('%1'), cert: "
                                    "fs.readFileSync('%2')}, (q, s) => {\n"
                                    "  fs.writeFileSync('%3', String(++n));\n"
                                    "  s.writeHead(200, {'Content-Type': 'application/json'});\n"
                                    "  s.end('[]');\n"
                                    "}).listen(%4, '127.0.0.1');\n")
                         .arg(key, cert, count)
                         .arg(port)
                         .toUtf8());
        server.close();
        QProcess p;
        p.start(node, {server.fileName()});
        bool up = false;
        // Waits up to 100 tries of about 100 ms for the https server to accept connections.
        for (int i = 0; i < 100 && !up; ++i) {
            up = listening(port);
            if (!up)
                QTest::qWait(100);
        }
        QVERIFY(up);
        setLrs(QStringLiteral("https://127.0.0.1:%1/xAPI/").arg(port));
        QList<m6::xapi::Event> events = someEvents(2);
        QCOMPARE(m6::xapi::enqueue(env.dataDir(), m6::xapi::load_lrs(), events, 0),
                 m6::xapi::QueueWrite::Done);
        const Run r = program(
            {QStringLiteral("--send-statements"), QStringLiteral("--data-dir"), env.dataDir()});
        p.kill();
        p.waitForFinished();
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Cannot reach the LRS")), qPrintable(r.err));
        QCOMPARE(m6::xapi::queue_length(env.dataDir()), 2);
        // No count file means no request reached the handler, so neither statements nor the
        // Authorization header were delivered.
        QVERIFY(!QFile::exists(count));
    }

    // Without an LRS nothing is made, queued or sent.
    void nothingWithoutAnLrs() {
        setLrs(QString());
        m6::xapi::Recorder& r = m6::xapi::Recorder::instance();
        // The recorder is driven directly with a begin, one judged answer and a finish. With no
        // endpoint, none of them may leave a pending statement, a timer or a queue folder.
        r.begun(1, false);
        r.judged(m6::drill::Judged{
            1, 0, m6::Problem{1, m6::TwoTermProblem{}}, {QStringLiteral("1")}, true, true});
        r.finished(m6::drill::Finished{1, 1, 10, 10, false});
        QCOMPARE(r.pending(), 0);
        QCOMPARE(ts().pendingTimers(), 0);
        QVERIFY(!QFileInfo::exists(m6::xapi::queue_dir(env.dataDir())));
    }

    // The teacher sees in the class overview how many records wait.
    void overviewShowsWhatWaits_data() {
        QTest::addColumn<bool>("lrsSet");
        QTest::addColumn<int>("queued");
        QTest::addColumn<QString>("text"); // "" for no line at all
        // A line shows whenever an LRS is set or records still wait; the last row shows queued
        // records are still counted after the LRS is turned off.
        QTest::newRow("no LRS, nothing queued") << false << 0 << QString();
        QTest::newRow("LRS, nothing queued")
            << true << 0 << QStringLiteral("LRS への送信待ち：0件");
        QTest::newRow("LRS, three queued") << true << 3 << QStringLiteral("LRS への送信待ち：3件");
        QTest::newRow("LRS turned off, two left")
            << false << 2 << QStringLiteral("LRS への送信待ち：2件");
    }
    void overviewShowsWhatWaits() {
        QFETCH(bool, lrsSet);
        QFETCH(int, queued);
        QFETCH(QString, text);
        // An LRS is always set first so enqueue has settings to write with; it is cleared
        // afterwards for the rows without one. Nothing is sent, so the endpoint is never
        // contacted.
        setLrs(QStringLiteral("https://lrs.example.jp/xAPI/"));
        QList<m6::xapi::Event> events = someEvents(queued);
        QCOMPARE(m6::xapi::enqueue(env.dataDir(), m6::xapi::load_lrs(), events, 0),
                 m6::xapi::QueueWrite::Done);
        if (!lrsSet)
            setLrs(QString());
        m6::wire_program(*drills);
        QWidget* w = m6::Navigator::instance().show(m6::screens::frmyousu);
        QVERIFY(w != nullptr);
        auto* note = control<QLabel>(w, "lblxapi");
        QCOMPARE(note->isVisible(), !text.isEmpty());
        QCOMPARE(note->text(), text);
    }

    void setLrsCommand_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::newRow("https") << QStringList{"https://lrs.example.jp/xAPI/", "--key", "k",
                                              "--secret", "s"}
                               << 0;
        QTest::newRow("with home page and names") << QStringList{"https://lrs.example.jp/xAPI/",
                                                                 "--key",
                                                                 "k",
                                                                 "--secret",
                                                                 "s",
                                                                 "--homepage",
                                                                 "https://sis.example.jp/",
                                                                 "--send-names",
                                                                 "yes"}
                                                  << 0;
        // Exit code 2 covers every rejected form: plain http, a missing secret, an unknown option
        // and no arguments.
        QTest::newRow("plain http")
            << QStringList{"http://lrs.example.jp/xAPI/", "--key", "k", "--secret", "s"} << 2;
        QTest::newRow("no secret")
            << QStringList{"https://lrs.example.jp/xAPI/", "--key", "k"} << 2;
        QTest::newRow("unknown option") << QStringList{"https://lrs.example.jp/xAPI/",
                                                       "--key",
                                                       "k",
                                                       "--secret",
                                                       "s",
                                                       "--port",
                                                       "1"}
                                        << 2;
        QTest::newRow("nothing") << QStringList{} << 2;
    }
    void setLrsCommand() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        const Run r = program(QStringList{QStringLiteral("--set-lrs")} + args);
        QCOMPARE(r.code, code);
        const m6::xapi::Lrs l = m6::xapi::load_lrs();
        if (code != 0) {
            QVERIFY(!r.err.isEmpty());
            // Relies on init having reset the settings, so a rejected command must leave the LRS
            // unset.
            QVERIFY(!l.set()); // nothing written
            return;
        }
        QCOMPARE(l.endpoint, args.at(0));
        QCOMPARE(l.key, QStringLiteral("k"));
        QCOMPARE(l.secret, QStringLiteral("s"));
        // sendNames is true only in the row that passes "yes"; the home page is set only when
        // --homepage was given.
        QCOMPARE(l.sendNames, args.contains(QStringLiteral("yes")));
        QCOMPARE(l.homepage, args.contains(QStringLiteral("--homepage"))
                                 ? QStringLiteral("https://sis.example.jp/")
                                 : QString());
        // And off again.
        const Run off = program({QStringLiteral("--set-lrs"), QStringLiteral("off")});
        QCOMPARE(off.code, 0);
        QVERIFY(!m6::xapi::load_lrs().set());
    }
};

// Q_OBJECT in a .cpp needs the moc output included at the end of the file, which the following
// include provides.
M6_TEST_MAIN(TstXapiLrs)
#include "tst_xapi_lrs.moc"
