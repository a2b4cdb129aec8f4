#include "overview/reportcommand.h"

#include "overview/classtable.h"
#include "overview/csvexport.h"
#include "overview/gather.h"
#include "overview/pdfreport.h"
#include "shell/outputfile.h"
#include "shell/wholefile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <tuple>

namespace m6::overview {

namespace {
const char* const kUsage =
    "使い方 / usage: mizumo6 --report [--data-dir DIR]... [--from yyyy-mm-dd] [--to yyyy-mm-dd] "
    "[--roster-order] [--csv FILE] [--pdf FILE] [--per-learner FILE]\n";

// yyyy-mm-dd, a real day.
QDate parse_day(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (!form.match(text).hasMatch())
        return QDate();
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

int usage(QTextStream& err, const QString& why) {
    err << why << "\n" << kUsage;
    return 2;
}

// Writes one output file whole; false (after telling why) when it failed.
bool writeOut(const Gathered& g, const QString& path, OutputKind kind, const QByteArray& bytes,
              QTextStream& err) {
    const QString shown = QDir::toNativeSeparators(path);
    if (const auto refused = output_refusal(path, kind, g.folders)) {
        err << refused->both() << "\n";
        return false;
    }
    if (bytes.isEmpty() || write_whole_file(path, bytes) != WholeFileError::None) {
        err << QStringLiteral("書きこめませんでした: %1 / could not write: %1\n").arg(shown);
        return false;
    }
    return true;
}
} // namespace

int run_report(const QStringList& args, const QString& defaultDataDir, const QDateTime& now,
               QTextStream& out, QTextStream& err) {
    QStringList folders;
    QString csv;
    QString pdf;
    QString perLearner;
    QString from;
    QString to;
    bool rosterOrder = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        QString* target = nullptr;
        if (a == QLatin1String("--roster-order")) {
            rosterOrder = true;
            continue;
        }
        if (a == QLatin1String("--data-dir"))
            target = nullptr;
        else if (a == QLatin1String("--csv"))
            target = &csv;
        else if (a == QLatin1String("--pdf"))
            target = &pdf;
        else if (a == QLatin1String("--per-learner"))
            target = &perLearner;
        else if (a == QLatin1String("--from"))
            target = &from;
        else if (a == QLatin1String("--to"))
            target = &to;
        else
            return usage(err,
                         QStringLiteral("知らないオプションです: %1 / unknown option: %1").arg(a));
        if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
            return usage(err, QStringLiteral("%1 には値が必要です。 / %1 needs a value.").arg(a));
        const QString value = args.at(++i);
        if (target == nullptr) {
            folders << value;
        } else {
            if (!target->isEmpty())
                return usage(err,
                             QStringLiteral("%1 は一度だけです。 / %1 may be given once.").arg(a));
            *target = value;
        }
    }
    const QStringList outputs{csv, pdf, perLearner};
    for (int i = 0; i < outputs.size(); ++i)
        for (int j = i + 1; j < outputs.size(); ++j)
            if (!outputs.at(i).isEmpty() && !outputs.at(j).isEmpty() &&
                QFileInfo(outputs.at(i)).absoluteFilePath() ==
                    QFileInfo(outputs.at(j)).absoluteFilePath())
                return usage(err, QStringLiteral("--csv、--pdf、--per-learner に同じファイルは"
                                                 "使えません。 / --csv, --pdf and --per-learner "
                                                 "cannot name the same file."));
    QDate fromDay;
    QDate toDay;
    for (auto [text, day, option] :
         {std::tuple{&from, &fromDay, "--from"}, std::tuple{&to, &toDay, "--to"}}) {
        if (text->isEmpty())
            continue;
        *day = parse_day(*text);
        if (!day->isValid())
            return usage(err, QStringLiteral("%1 の日付は yyyy-mm-dd で書きます: %2 / %1 takes a "
                                             "date written yyyy-mm-dd: %2")
                                  .arg(QLatin1String(option), *text));
    }
    if (fromDay.isValid() && toDay.isValid() && toDay < fromDay)
        return usage(err, QStringLiteral("--to の日付が --from より前です。 / --to is before "
                                         "--from."));
    if (folders.isEmpty())
        folders << defaultDataDir;

    const Gathered g = within(
        gather(folders, rosterOrder ? LearnerOrder::Roster : LearnerOrder::Gojuon), fromDay, toDay);
    bool failed = false;
    for (const Problem& p : g.problems) {
        err << problem_text(p, true) << "\n";
        failed = failed || p.failure();
    }
    const ClassTable table = make_table(g);
    if (csv.isEmpty() && pdf.isEmpty() && perLearner.isEmpty()) {
        out << table_text(table);
        return failed ? 1 : 0;
    }
    if (!csv.isEmpty() && !writeOut(g, csv, OutputKind::Csv, make_csv(g), err))
        failed = true;
    if (!pdf.isEmpty() && !writeOut(g, pdf, OutputKind::Pdf, make_pdf(g, table, now), err))
        failed = true;
    if (!perLearner.isEmpty()) {
        const QByteArray sheets = make_learner_pdf(g, table, now);
        if (sheets.isEmpty() && table.rows.size() <= 1) {
            err << QStringLiteral("個人票にする学習者がいません。 / no learner to make a sheet "
                                  "for.\n");
            failed = true;
        } else if (!writeOut(g, perLearner, OutputKind::Pdf, sheets, err)) {
            failed = true;
        }
    }
    return failed ? 1 : 0;
}

} // namespace m6::overview
