#include "xapi/statement.h"

#include "problem/rules.h"
#include "shell/topics.h"

#include <QJsonArray>
#include <QUuid>

#include <cmath>

namespace m6::xapi {

namespace {

const QString kBase = QStringLiteral("https://morinoapri.jp/mizumo6/xapi/");
const QString kLanguage = QStringLiteral("ja-JP");

QJsonObject language_map(const QString& text) {
    return QJsonObject{{kLanguage, text}};
}

// The problem's canonical line where its topic knows it, so that the same
// problem has the same id whichever screen showed it.
QString problem_text(int topic, const QString& problem) {
    if (const auto p = problem_from_code(topic, problem))
        return problem_code(*p);
    return problem.simplified();
}

bool loopback(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    if (host == QStringLiteral("::1"))
        return true;
    // 127.0.0.0/8, written as four decimal numbers.
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4 || parts[0] != QStringLiteral("127"))
        return false;
    for (const QString& p : parts) {
        bool ok = false;
        const int v = p.toInt(&ok);
        if (!ok || v < 0 || v > 255)
            return false;
    }
    return true;
}

} // namespace

QUrl Lrs::statementsUrl() const {
    QString base = endpoint.trimmed();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return QUrl(base + QStringLiteral("statements"));
}

QString Lrs::homePage() const {
    if (!homepage.trimmed().isEmpty())
        return homepage.trimmed();
    const QUrl u(endpoint.trimmed());
    return u.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                      QUrl::RemoveUserInfo)
               .toString() +
           QLatin1Char('/');
}

QString endpoint_problem(const QString& endpoint) {
    const QUrl u(endpoint.trimmed(), QUrl::StrictMode);
    if (!u.isValid() || u.isRelative() || u.host().isEmpty())
        return QStringLiteral(
            "LRS のアドレスが正しくありません。 / The LRS address is not a valid URL.");
    if (!u.userInfo().isEmpty())
        return QStringLiteral(
            "LRS のアドレスに利用者名を入れないでください（--key と --secret で）。 / "
            "Give the key and secret with --key and --secret, not in the URL.");
    const QString scheme = u.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return QString();
    if (scheme == QStringLiteral("http") && loopback(u.host()))
        return QString();
    if (scheme == QStringLiteral("http"))
        return QStringLiteral("LRS には https で送ります（http はこのコンピューターの中だけ）。 / "
                              "The LRS must be reached over https (plain http only on loopback).");
    return QStringLiteral("LRS のアドレスは https:// で始めてください。 / "
                          "The LRS address must start with https://.");
}

QJsonObject actor(const QString& homePage, const QString& accountName, const QString& name) {
    QJsonObject a{{QStringLiteral("objectType"), QStringLiteral("Agent")},
                  {QStringLiteral("account"), QJsonObject{{QStringLiteral("homePage"), homePage},
                                                          {QStringLiteral("name"), accountName}}}};
    if (!name.isEmpty())
        a.insert(QStringLiteral("name"), name);
    return a;
}

QString topic_activity(int topic) {
    return kBase + QStringLiteral("topic/%1").arg(topic);
}

QString problem_activity(int topic, const QString& problem) {
    return topic_activity(topic) + QStringLiteral("/problem/") +
           QString::fromLatin1(QUrl::toPercentEncoding(problem_text(topic, problem)));
}

QString review_activity() {
    return kBase + QStringLiteral("review");
}

QString iso_duration(qint64 ms) {
    if (ms < 0)
        ms = 0;
    const qint64 centis = (ms + 5) / 10;
    const qint64 hours = centis / 360000;
    const qint64 minutes = centis / 6000 % 60;
    const qint64 c = centis % 6000;
    QString out = QStringLiteral("PT");
    if (hours > 0)
        out += QString::number(hours) + QLatin1Char('H');
    if (minutes > 0)
        out += QString::number(minutes) + QLatin1Char('M');
    out += QString::number(c / 100);
    if (c % 100 != 0)
        out += QLatin1Char('.') + QStringLiteral("%1").arg(c % 100, 2, 10, QLatin1Char('0'));
    return out + QLatin1Char('S');
}

QString timestamp(const QDateTime& when) {
    return when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QString new_uuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QJsonObject statement(const Event& e, const QJsonObject& actorObject) {
    const bool answered = e.kind == Event::Kind::Answered;
    QJsonObject verb{
        {QStringLiteral("id"), answered ? kAnswered : kCompleted},
        {QStringLiteral("display"),
         QJsonObject{{QStringLiteral("en-US"),
                      answered ? QStringLiteral("answered") : QStringLiteral("completed")}}}};

    QJsonObject object{{QStringLiteral("objectType"), QStringLiteral("Activity")}};
    QJsonObject result;
    QJsonObject context{{QStringLiteral("registration"), e.registration},
                        {QStringLiteral("platform"), QStringLiteral("ミズモ　６年")},
                        {QStringLiteral("language"), kLanguage},
                        {QStringLiteral("extensions"), QJsonObject{{kReviewExtension, e.review}}}};
    if (answered) {
        object.insert(QStringLiteral("id"), problem_activity(e.topic, e.problem));
        object.insert(
            QStringLiteral("definition"),
            QJsonObject{
                {QStringLiteral("type"),
                 QStringLiteral("http://adlnet.gov/expapi/activities/cmi.interaction")},
                {QStringLiteral("interactionType"), QStringLiteral("fill-in")},
                {QStringLiteral("name"), language_map(topic_title(e.topic))},
                {QStringLiteral("description"), language_map(problem_text(e.topic, e.problem))}});
        result.insert(QStringLiteral("success"), e.right);
        // Each box of the answer, as xAPI writes a fill-in of several blanks.
        result.insert(QStringLiteral("response"), e.answer.join(QStringLiteral("[,]")));
        result.insert(QStringLiteral("extensions"), QJsonObject{{kScoredExtension, e.scored}});
        const QString parent = e.review ? review_activity() : topic_activity(e.topic);
        context.insert(QStringLiteral("contextActivities"),
                       QJsonObject{{QStringLiteral("parent"),
                                    QJsonArray{QJsonObject{{QStringLiteral("id"), parent}}}}});
    } else {
        object.insert(QStringLiteral("id"), e.review ? review_activity() : topic_activity(e.topic));
        object.insert(
            QStringLiteral("definition"),
            QJsonObject{{QStringLiteral("type"),
                         QStringLiteral("http://adlnet.gov/expapi/activities/assessment")},
                        {QStringLiteral("name"),
                         language_map(e.review ? QStringLiteral("まちがえた問題のふくしゅう")
                                               : topic_title(e.topic))}});
        result.insert(QStringLiteral("score"),
                      QJsonObject{{QStringLiteral("raw"), e.points},
                                  {QStringLiteral("min"), 0},
                                  {QStringLiteral("max"), 100},
                                  {QStringLiteral("scaled"), e.points / 100.0}});
        result.insert(QStringLiteral("completion"), true);
        result.insert(QStringLiteral("duration"), iso_duration(e.durationMs));
    }
    return QJsonObject{{QStringLiteral("id"), e.id},
                       {QStringLiteral("actor"), actorObject},
                       {QStringLiteral("verb"), verb},
                       {QStringLiteral("object"), object},
                       {QStringLiteral("result"), result},
                       {QStringLiteral("context"), context},
                       {QStringLiteral("timestamp"), timestamp(e.when)}};
}

} // namespace m6::xapi
