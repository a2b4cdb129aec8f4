// The statements sent to the LRS over Qt Network, in a module loaded on the
// first send (see xapi/sender.h).
//
// A batch goes in one POST. xAPI lets an LRS answer a batch holding an id
// it already has with 409 Conflict for the whole batch, so after a 409 (or
// any refusal of the batch) each statement goes again alone, by PUT with its
// id: 204 and 409 then both mean the LRS holds that id, and a resend after a
// crash never stores a statement twice. Certificates are checked as Qt
// checks them; nothing here ever ignores an error of the secure channel.

#include "xapi/sender.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>

#include <memory>

namespace {

using m6::xapi::SendEnd;
using m6::xapi::Target;

constexpr int kBatch = 25;
// A request with no progress for this long has failed; the queue waits.
constexpr int kTimeoutMs = 30000;

class NetSender : public m6::xapi::StatementSender {
public:
    void send(const Target& target, const QList<QJsonObject>& statements,
              std::function<bool(const QStringList&)> taken,
              std::function<void(const SendEnd&)> done) override {
        if (busy_)
            return;
        if (!nam_) // made on the first send, never before
            nam_ = std::make_unique<QNetworkAccessManager>();
        busy_ = true;
        target_ = target;
        statements_ = statements;
        taken_ = std::move(taken);
        done_ = std::move(done);
        next_ = 0;
        rejected_.clear();
        rejectedDetail_.clear();
        postBatch();
    }
    bool busy() const override { return busy_; }

private:
    QNetworkRequest request(const QUrl& url) const {
        QNetworkRequest r(url);
        r.setRawHeader("X-Experience-API-Version", "1.0.3");
        r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        if (!target_.key.isEmpty() || !target_.secret.isEmpty())
            r.setRawHeader(
                "Authorization",
                "Basic " + (target_.key + QLatin1Char(':') + target_.secret).toUtf8().toBase64());
        // A redirect would turn the POST into something else; the address
        // in the settings is the one to use.
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
        r.setTransferTimeout(kTimeoutMs);
        return r;
    }

    static int status(QNetworkReply* reply) {
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
    static QString detail(QNetworkReply* reply) {
        const int s = status(reply);
        return s != 0 ? QStringLiteral("HTTP %1").arg(s) : reply->errorString();
    }

    void finish(SendEnd::Outcome outcome, const QString& detailText) {
        busy_ = false;
        SendEnd end;
        end.outcome = outcome;
        end.detail = detailText;
        end.rejected = rejected_;
        if (outcome == SendEnd::Outcome::Delivered && !rejected_.isEmpty()) {
            end.outcome = SendEnd::Outcome::Rejected;
            end.detail = rejectedDetail_;
        }
        statements_.clear();
        auto done = std::move(done_);
        done_ = nullptr;
        taken_ = nullptr;
        if (done)
            done(end);
    }

    // Tells the program; false when it wants the send stopped.
    bool tellTaken(const QStringList& ids) {
        if (ids.isEmpty() || !taken_)
            return true;
        return taken_(ids);
    }

    QList<QJsonObject> batch() const { return statements_.mid(next_, kBatch); }

    void postBatch() {
        const QList<QJsonObject> b = batch();
        if (b.isEmpty()) {
            finish(SendEnd::Outcome::Delivered, QString());
            return;
        }
        QJsonArray array;
        for (const QJsonObject& s : b)
            array.append(s);
        QNetworkReply* reply = nam_->post(request(target_.statements),
                                          QJsonDocument(array).toJson(QJsonDocument::Compact));
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
            reply->deleteLater();
            posted(reply);
        });
    }

    void posted(QNetworkReply* reply) {
        const int s = status(reply);
        const QList<QJsonObject> b = batch();
        if (s >= 200 && s < 300) {
            QStringList ids;
            for (const QJsonObject& st : b)
                ids << st.value(QStringLiteral("id")).toString();
            if (!tellTaken(ids)) {
                finish(SendEnd::Outcome::Stopped, QString());
                return;
            }
            next_ += static_cast<int>(b.size());
            postBatch();
            return;
        }
        if (s == 401 || s == 403) {
            finish(SendEnd::Outcome::Refused, detail(reply));
            return;
        }
        if (s >= 400 && s < 500) {
            // Which statement the LRS holds already, or refuses, is not
            // said for a batch: each goes alone.
            single_ = 0;
            putNext();
            return;
        }
        finish(SendEnd::Outcome::Unreachable, detail(reply));
    }

    void putNext() {
        const QList<QJsonObject> b = batch();
        if (single_ >= b.size()) {
            next_ += static_cast<int>(b.size());
            postBatch();
            return;
        }
        const QJsonObject st = b.at(single_);
        QUrl url = target_.statements;
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("statementId"),
                           st.value(QStringLiteral("id")).toString());
        url.setQuery(query);
        QNetworkReply* reply =
            nam_->put(request(url), QJsonDocument(st).toJson(QJsonDocument::Compact));
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
            reply->deleteLater();
            put(reply);
        });
    }

    void put(QNetworkReply* reply) {
        const int s = status(reply);
        const QString id = batch().at(single_).value(QStringLiteral("id")).toString();
        if ((s >= 200 && s < 300) || s == 409) {
            if (!tellTaken({id})) {
                finish(SendEnd::Outcome::Stopped, QString());
                return;
            }
        } else if (s == 401 || s == 403) {
            finish(SendEnd::Outcome::Refused, detail(reply));
            return;
        } else if (s >= 400 && s < 500) {
            // This statement is refused as it is; it stays queued and the
            // others go on.
            rejected_ << id;
            rejectedDetail_ = detail(reply);
        } else {
            finish(SendEnd::Outcome::Unreachable, detail(reply));
            return;
        }
        ++single_;
        putNext();
    }

    std::unique_ptr<QNetworkAccessManager> nam_;
    bool busy_ = false;
    Target target_;
    QList<QJsonObject> statements_;
    std::function<bool(const QStringList&)> taken_;
    std::function<void(const SendEnd&)> done_;
    int next_ = 0;   // first statement of the batch under way
    int single_ = 0; // statement of the batch sent alone
    QStringList rejected_;
    QString rejectedDetail_;
};

} // namespace

extern "C" Q_DECL_EXPORT m6::xapi::StatementSender* m6_create_statement_sender() {
    return new NetSender;
}
