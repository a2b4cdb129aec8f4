#include "xapi/register.h"

#include "shell/cli.h"
#include "shell/datalock.h"
#include "shell/modules.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "xapi/delivery.h"
#include "xapi/queue.h"
#include "xapi/recorder.h"
#include "xapi/sender.h"

#include <QEventLoop>
#include <QTextStream>

namespace m6 {

namespace xapi {

namespace {

const QString kEndpoint = QStringLiteral("xapi/endpoint");
const QString kKey = QStringLiteral("xapi/key");
const QString kSecret = QStringLiteral("xapi/secret");
const QString kHomepage = QStringLiteral("xapi/homepage");
const QString kSendNames = QStringLiteral("xapi/sendnames");

bool is_true(const QString& text) {
    return text.trimmed().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// The folder the command works on: --data-dir, or where the program keeps
// its data.
QString command_data_dir() {
    return paths::dataDir().isEmpty() ? paths::locate_data_dir(QString()) : paths::dataDir();
}

int set_lrs(const QStringList& args, QTextStream& out, QTextStream& err) {
    auto usage = [&](const QString& why) {
        err << why << "\n"
            << "使い方 / Usage: mizumo6 --set-lrs URL --key K --secret S [--homepage URL] "
               "[--send-names yes|no]\n"
               "               mizumo6 --set-lrs off\n";
        return 2;
    };
    if (args.isEmpty())
        return usage(QStringLiteral("LRS のアドレスが必要です。 / The LRS address is needed."));
    Lrs lrs;
    if (args.first() == QStringLiteral("off")) {
        if (args.size() > 1)
            return usage(QStringLiteral("off のあとには何も書きません。 / Nothing follows off."));
        if (!save_lrs(lrs)) {
            err << "設定を書きこめませんでした。 / Cannot write the settings.\n";
            return 1;
        }
        out << "LRS への送信をやめました。 / Statements are no longer sent.\n";
        return 0;
    }
    lrs.endpoint = args.first();
    bool haveKey = false, haveSecret = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (i + 1 >= args.size())
            return usage(QStringLiteral("%1 には値が必要です。 / %1 needs a value.").arg(a));
        const QString v = args.at(++i);
        if (a == QStringLiteral("--key")) {
            lrs.key = v;
            haveKey = true;
        } else if (a == QStringLiteral("--secret")) {
            lrs.secret = v;
            haveSecret = true;
        } else if (a == QStringLiteral("--homepage")) {
            lrs.homepage = v;
        } else if (a == QStringLiteral("--send-names")) {
            if (v != QStringLiteral("yes") && v != QStringLiteral("no"))
                return usage(QStringLiteral("--send-names は yes か no です。 / "
                                            "--send-names is yes or no."));
            lrs.sendNames = v == QStringLiteral("yes");
        } else {
            return usage(QStringLiteral("知らないオプションです: %1 / unknown option: %1").arg(a));
        }
    }
    if (!haveKey || !haveSecret)
        return usage(QStringLiteral("--key と --secret が必要です。 / --key and --secret are "
                                    "needed."));
    if (const QString problem = endpoint_problem(lrs.endpoint); !problem.isEmpty())
        return usage(problem);
    if (!lrs.homepage.isEmpty()) {
        const QUrl h(lrs.homepage, QUrl::StrictMode);
        if (!h.isValid() || h.isRelative())
            return usage(QStringLiteral("--homepage は URL です。 / --homepage must be a URL."));
    }
    if (!save_lrs(lrs)) {
        err << "設定を書きこめませんでした。 / Cannot write the settings.\n";
        return 1;
    }
    out << QStringLiteral("LRS を設定しました: %1 / The LRS is set: %1\n").arg(lrs.endpoint);
    out << (lrs.sendNames ? QStringLiteral("学習者の名前も送ります。 / Learners' names are sent.\n")
                          : QStringLiteral("学習者の名前は送りません。 / Learners' names are not "
                                           "sent.\n"));
    return 0;
}

int send_statements(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (!args.isEmpty()) {
        err << QStringLiteral("知らないオプションです: %1 / unknown option: %1\n").arg(args.first())
            << "使い方 / Usage: mizumo6 --send-statements [--data-dir DIR]\n";
        return 2;
    }
    const Lrs lrs = load_lrs();
    const QString dir = command_data_dir();
    SendReport report;
    auto create = reinterpret_cast<M6CreateStatementSender>(
        resolve_module(QStringLiteral("m6xapisend"), "m6_create_statement_sender",
                       QStringLiteral(M6_XAPI_MODULE_BUILD_PATH)));
    if (create == nullptr) {
        err << "送信の部品（m6xapisend）が見つかりません。 / The sender module (m6xapisend) "
               "is missing.\n";
        return 1;
    }
    const std::unique_ptr<StatementSender> sender(create());
    QEventLoop loop;
    bool finished = false;
    deliver(*sender, lrs, dir, data_lock_timeout(), [&](const SendReport& r) {
        report = r;
        finished = true;
        loop.quit();
    });
    if (!finished)
        loop.exec();
    if (report.outcome == SendReport::Outcome::Empty) {
        out << QStringLiteral("LRS に %1 件送りました。送信待ちはありません。 / "
                              "%1 statement(s) sent; none waits.\n")
                   .arg(report.taken);
        return 0;
    }
    if (report.taken > 0)
        out << QStringLiteral("LRS に %1 件送りました。 / %1 statement(s) sent.\n")
                   .arg(report.taken);
    err << report.reason << "\n";
    return 1;
}

} // namespace

Lrs load_lrs() {
    Lrs lrs;
    lrs.endpoint = PASS::read_setting(kEndpoint);
    lrs.key = PASS::read_setting(kKey);
    lrs.secret = PASS::read_setting(kSecret);
    lrs.homepage = PASS::read_setting(kHomepage);
    lrs.sendNames = is_true(PASS::read_setting(kSendNames));
    return lrs;
}

bool save_lrs(const Lrs& lrs) {
    return PASS::save_settings(
        {{kEndpoint, lrs.endpoint},
         {kKey, lrs.key},
         {kSecret, lrs.secret},
         {kHomepage, lrs.homepage},
         {kSendNames, lrs.sendNames ? QStringLiteral("true") : QStringLiteral("false")}});
}

void send_leftovers() {
    if (queue_length(paths::dataDir()) > 0)
        Recorder::instance().sendNow();
}

QString queue_note(const QString& dataDir) {
    const int n = queue_length(dataDir);
    if (n == 0 && !load_lrs().set())
        return QString();
    return QStringLiteral("LRS への送信待ち：%1件").arg(n);
}

} // namespace xapi

void register_xapi(drill::Drills& drills) {
    drills.listen(&xapi::Recorder::instance());
    cli::add_command(cli::Command{
        QStringLiteral("--set-lrs"),
        QStringLiteral("--set-lrs URL --key K --secret S [--homepage URL] [--send-names yes|no]"),
        QStringLiteral("学習記録を送る LRS を設定する（off でやめる） / set the LRS the learning "
                       "records go to (off to stop)"),
        xapi::set_lrs});
    cli::add_command(cli::Command{
        QStringLiteral("--send-statements"), QStringLiteral("--send-statements [--data-dir DIR]"),
        QStringLiteral("送信待ちの学習記録を今 LRS に送る / send the queued learning records to "
                       "the LRS now"),
        xapi::send_statements});
}

} // namespace m6
