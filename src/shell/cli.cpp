#include "shell/cli.h"

#include "shell/topics.h"

#include <QTextStream>
#include <QVector>

namespace m6::cli {

namespace {
QVector<Command>& commands() {
    static QVector<Command> list;
    return list;
}

// Options of Qt's own that take a value; passed on so the program can be
// started on a chosen platform like any Qt program.
const QStringList qtValueOptions = {QStringLiteral("-platform"), QStringLiteral("-display"),
                                    QStringLiteral("-style"), QStringLiteral("-geometry")};
} // namespace

void add_command(Command command) {
    for (Command& c : commands())
        if (c.option == command.option) {
            c = std::move(command);
            return;
        }
    commands().append(std::move(command));
}

const Command* find_command(const QString& option) {
    for (const Command& c : commands())
        if (c.option == option)
            return &c;
    return nullptr;
}

ParseResult parse(const QStringList& args) {
    Options o;
    // The folders named before a command: one that reads several folders
    // reads these too, wherever they stand.
    QStringList beforeCommand;
    auto fail = [](const QString& msg) { return ParseResult{std::nullopt, msg}; };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        auto value = [&](QString& out) {
            if (i + 1 >= args.size())
                return false;
            out = args.at(++i);
            return true;
        };
        QString v;
        if (o.command != nullptr && o.command->takesDataDirs && a == QLatin1String("--data-dir")) {
            o.commandArgs << a;
            if (i + 1 < args.size())
                o.commandArgs << args.at(++i);
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
        } else if (a == QLatin1String("--version")) {
            o.version = true;
        } else if (a == QLatin1String("--where")) {
            o.where = true;
        } else if (a == QLatin1String("--topic")) {
            if (!value(v))
                return fail(QStringLiteral("--topic には 1 から %1 の番号が必要です。 / --topic "
                                           "needs a number from 1 to %1.")
                                .arg(topic_count()));
            bool ok = false;
            const int n = v.toInt(&ok);
            if (!ok || topic_numbered(n) == nullptr)
                return fail(
                    QStringLiteral("--topic は 1 から %2 です: %1 / --topic must be 1 to %2: %1")
                        .arg(v, QString::number(topic_count())));
            o.topic = n;
        } else if (a == QLatin1String("--seed")) {
            if (!value(v))
                return fail(QStringLiteral("--seed には数が必要です。 / --seed needs a number."));
            bool ok = false;
            const quint64 s = v.toULongLong(&ok);
            if (!ok)
                return fail(QStringLiteral("--seed は 0 以上の整数です: %1 / --seed must be a "
                                           "whole number of 0 or more: %1")
                                .arg(v));
            o.seed = s;
        } else if (a == QLatin1String("--data-dir")) {
            if (!value(v) || v.isEmpty())
                return fail(QStringLiteral(
                    "--data-dir にはフォルダが必要です。 / --data-dir needs a folder."));
            o.dataDir = v;
            beforeCommand << v;
        } else if (qtValueOptions.contains(a)) {
            if (!value(v))
                return fail(QStringLiteral("%1 needs a value.").arg(a));
            o.qtArgs << a << v;
        } else if (o.command != nullptr) {
            o.commandArgs << a; // the command's own, another command's option included
        } else if (const Command* c = find_command(a)) {
            o.command = c;
        } else {
            return fail(QStringLiteral("知らないオプションです: %1 / unknown option: %1").arg(a));
        }
    }
    if (o.command != nullptr && o.command->takesDataDirs) {
        QStringList folders;
        for (const QString& dir : beforeCommand)
            folders << QStringLiteral("--data-dir") << dir;
        o.commandArgs = folders + o.commandArgs;
    }
    return ParseResult{o, QString()};
}

QString version_text() {
    return QStringLiteral("mizumo6 " M6_VERSION_TEXT "\n");
}

QString help_text() {
    QString t;
    QTextStream s(&t);
    s << "ミズモ　６年  " M6_VERSION_TEXT "\n"
      << "小学６年生の算数ドリル / An arithmetic drill for the sixth year of primary school.\n\n"
      << "使い方 / Usage: mizumo6 [OPTION]... [COMMAND [ARG]...]\n"
      << "オプションはコマンドの前にも後にも書けます。 / Options may stand before or after a "
         "command.\n\n"
      << QStringLiteral(
             "  --topic N       メニューの N 番 (1-%1) からすぐに始める / start straight "
             "in menu topic N (1-%1)\n")
             .arg(topic_count())
      << "  --seed S        同じ S なら同じ問題が同じ順に出る / the same S gives the same "
         "problems in the same order\n"
      << "  --data-dir DIR  成績と学習者のファイルを置くフォルダ / folder for the results and "
         "learner files\n"
      << "  --where         問題・音・絵と成績のフォルダを表示する / print the resource and data "
         "folders\n"
      << "  --version       版を表示する / print the version\n"
      << "  --help          この説明 / this help\n";
    for (const Command& c : commands())
        s << "  " << c.synopsis << "\n      " << c.help << "\n";
    return t;
}

} // namespace m6::cli
