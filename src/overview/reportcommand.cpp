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
#include <QTextStream>

namespace m6::overview {

namespace {
const char* const kUsage = "使い方 / usage: mizumo6 --report [--data-dir DIR]... [--csv FILE] "
                           "[--pdf FILE]\n";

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
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        QString* target = nullptr;
        if (a == QLatin1String("--data-dir"))
            target = nullptr;
        else if (a == QLatin1String("--csv"))
            target = &csv;
        else if (a == QLatin1String("--pdf"))
            target = &pdf;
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
    if (!csv.isEmpty() && !pdf.isEmpty() &&
        QFileInfo(csv).absoluteFilePath() == QFileInfo(pdf).absoluteFilePath())
        return usage(err, QStringLiteral("--csv と --pdf に同じファイルは使えません。 / --csv and "
                                         "--pdf cannot name the same file."));
    if (folders.isEmpty())
        folders << defaultDataDir;

    const Gathered g = gather(folders);
    bool failed = false;
    for (const Problem& p : g.problems) {
        err << problem_text(p, true) << "\n";
        failed = failed || p.failure();
    }
    const ClassTable table = make_table(g);
    if (csv.isEmpty() && pdf.isEmpty()) {
        out << table_text(table);
        return failed ? 1 : 0;
    }
    if (!csv.isEmpty() && !writeOut(g, csv, OutputKind::Csv, make_csv(g), err))
        failed = true;
    if (!pdf.isEmpty() && !writeOut(g, pdf, OutputKind::Pdf, make_pdf(g, table, now), err))
        failed = true;
    return failed ? 1 : 0;
}

} // namespace m6::overview
