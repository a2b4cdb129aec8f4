#include "learners/importcommand.h"

#include "learners/oneroster.h"
#include "learners/roster.h"
#include "learners/rosterimport.h"

#include <QDir>
#include <QTextStream>

namespace m6::learners {

namespace {
const char* const kUsage = "使い方 / usage: mizumo6 --import-roster PATH [--class CLASS] "
                           "[--data-dir DIR]\n";

int usage(QTextStream& err, const QString& why) {
    err << why << "\n" << kUsage;
    return 2;
}

QString withReading(const ImportEntry& e) {
    return e.reading.isEmpty() || e.reading == e.name
               ? e.name
               : QStringLiteral("%1 (%2)").arg(e.name, e.reading);
}
} // namespace

int run_import_roster(const QStringList& args, const QString& dataDir, const QDateTime& now,
                      QTextStream& out, QTextStream& err) {
    QString path;
    QString wanted;
    bool classGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--class")) {
            if (classGiven)
                return usage(err, QStringLiteral("--class は一度だけです。 / --class may be given "
                                                 "once."));
            if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
                return usage(err, QStringLiteral("--class には値が必要です。 / --class needs a "
                                                 "value."));
            wanted = args.at(++i);
            classGiven = true;
        } else if (a.startsWith(QLatin1String("--")) || !path.isEmpty()) {
            return usage(err, QStringLiteral("知らない引数です: %1 / unknown argument: %1").arg(a));
        } else {
            path = a;
        }
    }
    if (path.isEmpty())
        return usage(err, QStringLiteral("名簿の zip かフォルダを書いてください。 / Name the class "
                                         "list's zip or folder."));

    const oneroster::ReadResult read = oneroster::read_package(path);
    if (!read.package) {
        err << QStringLiteral("名簿を読みこめません。何も変えていません。 / The class list was "
                              "refused; nothing was changed.\n")
            << read.fault.text() << "\n";
        return 1;
    }
    const oneroster::Package& package = *read.package;
    if (!classGiven) {
        out << QStringLiteral("クラス / class\tsourcedId\t児童 / pupils\n");
        for (const oneroster::SchoolClass& c : package.classes)
            out << c.title << "\t" << c.sourcedId << "\t" << c.pupils.size() << "\n";
        return 0;
    }
    QString why;
    const oneroster::SchoolClass* chosen = oneroster::find_class(package, wanted, &why);
    if (chosen == nullptr) {
        err << why << "\n";
        return 1;
    }
    if (dataDir.isEmpty() || !QDir().mkpath(dataDir)) {
        err << QStringLiteral(
                   "データのフォルダを作れません: %1 / cannot make the data folder: %1\n")
                   .arg(QDir::toNativeSeparators(dataDir));
        return 1;
    }
    const ImportResult r = import_class(dataDir, *chosen, package.complete, now);
    switch (r.status) {
    case ImportStatus::Saved:
    case ImportStatus::Unchanged:
        break;
    case ImportStatus::Busy:
        err << QStringLiteral(
            "ほかのプログラムが学習者の名簿を使っています。少し待ってから、もう一度"
            "やってください。 / Another program is using the roster; try again "
            "in a moment.\n");
        return 1;
    case ImportStatus::Unreadable:
        err << QStringLiteral("学習者の名簿が読めないので、書きこみません。 / The roster cannot be "
                              "read, so it is not written.\n");
        return 1;
    case ImportStatus::TooMany:
        err << QStringLiteral("学習者は %1 人までです。名簿の %2 人に %3 人を加えられません。 / At "
                              "most %1 learners: %3 cannot join the %2 on the roster.\n")
                   .arg(kMaxNames)
                   .arg(r.names.size())
                   .arg(r.plan.added.size());
        return 1;
    case ImportStatus::FileFailed:
        err << QStringLiteral("学習者の成績のファイルを作れませんでした。何も変えていません。 / A "
                              "learner's results file could not be made; nothing was changed.\n");
        return 1;
    case ImportStatus::CannotWrite:
        err << QStringLiteral(
            "学習者の名簿を書きこめませんでした。名簿は前のままです。 / The roster "
            "could not be written; it is as it was.\n");
        return 1;
    }
    const ImportPlan& p = r.plan;
    out << QStringLiteral("%1 (%2)\n").arg(chosen->title, chosen->sourcedId);
    for (const ImportEntry& e : p.added)
        if (e.note.isEmpty()) // the ones added by reading are told below, with why
            out << QStringLiteral("追加 / added: %1\n").arg(withReading(e));
    for (const ImportEntry& e : p.byReading)
        out << QStringLiteral("読みで追加 / added by reading: %1 — %2\n").arg(e.name, e.note);
    for (const ImportEntry& e : p.linked)
        out << QStringLiteral("名簿の名前につなぎました / matched to the roster: %1\n")
                   .arg(withReading(e));
    for (const QString& n : p.left)
        out << QStringLiteral("クラスにいません (成績は残します) / no longer in the class "
                              "(results kept): %1\n")
                   .arg(n);
    out << QStringLiteral("追加 %1 人、すでにいる %2 人 / %1 added, %2 already there\n")
               .arg(p.added.size())
               .arg(p.present.size() + p.linked.size());
    for (const ImportEntry& e : p.refused)
        err << QStringLiteral("追加できません / not added: %1 — %2\n").arg(e.name, e.note);
    return p.refused.isEmpty() ? 0 : 1;
}

} // namespace m6::learners
