#include "worksheets/command.h"

#include "fractions/problemset.h"
#include "shell/coreseams.h"
#include "shell/outputfile.h"
#include "shell/wholefile.h"
#include "worksheets/layout.h"
#include "worksheets/sheet.h"

#include <QDir>
#include <QTextStream>

namespace m6::worksheets {

namespace {

QString usage() {
    return QStringLiteral(
               "使い方 / usage: mizumo6 --worksheet TOPIC [--count N] [--copies C] [--seed S] "
               "[--no-key | --answer-list] --out FILE.pdf\n"
               "  TOPIC: %1 (メニューの番号 / as numbered in the menu)\n"
               "  N: 1-30 (20; 分数は %2 まで / fractions up to %2), C: 1-200 (1)\n"
               "  --answer-list: こたえを一覧にまとめる / all keys as one compact list\n")
        .arg(printable_topics())
        .arg(fractions::kPoolSize);
}

struct Bounds {
    const char* name;
    int lo;
    int hi;
};

} // namespace

int run_worksheet(const QStringList& args, QTextStream& out, QTextStream& err) {
    Request r;
    QString outPath;
    bool haveTopic = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        bool ok = false;
        if (a == QLatin1String("--no-key")) {
            r.key = false;
        } else if (a == QLatin1String("--answer-list")) {
            r.answerList = true;
        } else if (a == QLatin1String("--count") || a == QLatin1String("--copies") ||
                   a == QLatin1String("--out")) {
            if (i + 1 >= args.size()) {
                err << QStringLiteral("%1 には値が必要です。 / %1 needs a value.\n").arg(a)
                    << usage();
                return 2;
            }
            const QString v = args.at(++i);
            if (a == QLatin1String("--out")) {
                outPath = v;
                continue;
            }
            const bool count = a == QLatin1String("--count");
            const Bounds b = count ? Bounds{"--count", kMinCount, kMaxCount}
                                   : Bounds{"--copies", kMinCopies, kMaxCopies};
            const int n = v.toInt(&ok);
            if (!ok || n < b.lo || n > b.hi) {
                err << QStringLiteral("%1 は %2 から %3 です: %4 / %1 must be %2 to %3: %4\n")
                           .arg(QLatin1String(b.name))
                           .arg(b.lo)
                           .arg(b.hi)
                           .arg(v);
                return 2;
            }
            (count ? r.count : r.copies) = n;
        } else if (!haveTopic && !a.startsWith(QLatin1String("--"))) {
            r.topic = a.toInt(&ok);
            if (!ok) {
                err << QStringLiteral("問題の番号がわかりません: %1 / not a topic number: %1\n")
                           .arg(a)
                    << usage();
                return 2;
            }
            haveTopic = true;
        } else {
            err << QStringLiteral("知らないオプションです: %1 / unknown option: %1\n").arg(a)
                << usage();
            return 2;
        }
    }
    if (!haveTopic || outPath.isEmpty()) {
        err << QStringLiteral("番号と --out が必要です。 / A topic and --out are needed.\n")
            << usage();
        return 2;
    }
    if (!r.key && r.answerList) {
        err << QStringLiteral("--no-key と --answer-list はいっしょに使えません。 / --no-key and "
                              "--answer-list cannot go together.\n")
            << usage();
        return 2;
    }
    if (!printable_topic(r.topic)) {
        err << not_printable(r.topic) << '\n';
        return 2;
    }
    // The program reads --seed wherever it stands, once, and seeds the whole
    // run with it; that seed serves here and is printed on the sheets.
    r.seed = core_seams().fixedSeed().value_or(new_seed());

    if (const auto refused = output_refusal(outPath, OutputKind::Pdf)) {
        err << refused->both() << '\n';
        return 1;
    }

    const BuildResult built = build(r);
    if (!built.sheets) {
        err << built.error << '\n';
        return built.refused ? 2 : 1;
    }
    const QByteArray pdf = pdf_bytes(*built.sheets);
    const QString shown = QDir::toNativeSeparators(outPath);
    switch (write_whole_file(outPath, pdf)) {
    case WholeFileError::None:
        break;
    case WholeFileError::NotRegular:
        err << QStringLiteral("%1 はふつうのファイルではないので書きません。 / %1 is not a plain "
                              "file; nothing was written.\n")
                   .arg(shown);
        return 1;
    case WholeFileError::CannotWrite:
    case WholeFileError::Exists: // only a create reports it; a write replaces
        err << QStringLiteral("%1 に書きこめません。 / Cannot write %1.\n").arg(shown);
        return 1;
    }
    int problems = 0;
    for (const Sheet& s : built.sheets->sheets)
        problems += s.items.size();
    out << QStringLiteral("%1: %2 まい、%3 問%4 (seed %5) / %2 sheet(s), %3 problems%6\n")
               .arg(shown)
               .arg(r.copies)
               .arg(problems)
               .arg(!r.key         ? QString()
                    : r.answerList ? QStringLiteral("、こたえ一覧つき")
                                   : QStringLiteral("、こたえつき"))
               .arg(r.seed)
               .arg(!r.key         ? QString()
                    : r.answerList ? QStringLiteral(", with an answer list")
                                   : QStringLiteral(", with keys"));
    return 0;
}

} // namespace m6::worksheets
