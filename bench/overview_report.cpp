// Class overview benchmark: a data folder of 40 learners with 100 records
// each (and their roster), read and tabled, then the CSV and the PDF report
// made and written. Prints the median of each step over a number of rounds.
// Usage: QT_QPA_PLATFORM=offscreen m6bench_overview [ROUNDS]

#include "learners/roster.h"
#include "overview/classtable.h"
#include "overview/csvexport.h"
#include "overview/gather.h"
#include "overview/pdfreport.h"
#include "results/kekkafile.h"
#include "shell/topics.h"
#include "shell/wholefile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    QStringList names;
    for (int l = 0; l < 40; ++l) {
        const QString name = QStringLiteral("がくしゅうしゃ%1").arg(l + 1);
        names << name;
        QList<m6::results::Record> records;
        for (int r = 0; r < m6::results::kMaxRecords; ++r) {
            const QDate day = QDate(2026, 4, 6).addDays(r * 2 + l % 3);
            records.append({name, m6::results::date_field(day), m6::results::kGrade,
                            m6::topic_titles().at((r + l) % 15),
                            m6::results::score_field((r * 7 + l) % 11)});
        }
        if (!m6::results::write_kekka_file(dir.filePath(*m6::results::personal_file_name(name)),
                                           records))
            return 1;
    }
    if (!m6::learners::write_roster_file(dir.filePath(QStringLiteral("s6siyou.dat")), names) ||
        !m6::results::write_kekka_file(dir.filePath(QStringLiteral("s6seiseki.dat")), {}))
        return 1;

    std::vector<double> table, csv, pdf;
    qsizetype pdfBytes = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        const m6::overview::Gathered g = m6::overview::gather({dir.path()});
        const m6::overview::ClassTable tab = m6::overview::make_table(g);
        table.push_back(t.nsecsElapsed() / 1e6);
        if (g.entries.size() != 4000)
            return 1;

        t.restart();
        if (m6::write_whole_file(dir.filePath(QStringLiteral("out.csv")),
                                 m6::overview::make_csv(g)) != m6::WholeFileError::None)
            return 1;
        csv.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        const QByteArray bytes = m6::overview::make_pdf(g, tab, QDateTime::currentDateTime());
        if (bytes.isEmpty() || m6::write_whole_file(dir.filePath(QStringLiteral("out.pdf")),
                                                    bytes) != m6::WholeFileError::None)
            return 1;
        pdf.push_back(t.nsecsElapsed() / 1e6);
        pdfBytes = bytes.size();
    }
    std::printf("40 learners x 100 records, median of %d rounds\n", rounds);
    std::printf("read and tabled: %.1f ms (budget 200 ms)\n", median(table));
    std::printf("CSV written:     %.1f ms\n", median(csv));
    std::printf("PDF written:     %.1f ms (budget 2000 ms), %lld bytes\n", median(pdf),
                static_cast<long long>(pdfBytes));
    return 0;
}
