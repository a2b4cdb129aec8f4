// Class overview benchmark: a class of 40 learners with 100 records each
// (and their roster), and a whole school of 25 such folders (1,000
// learners), read and tabled, then the CSV and the PDF report made and
// written. Prints the median of each step over a number of rounds.
// Usage: QT_QPA_PLATFORM=offscreen m6bench_overview [ROUNDS]
// Goals: the class tabled and each report made in 200 ms, the school's in
// 3 s. Beside each time, the processor time it took (in brackets), which a
// busy machine stretches less.

#include "bench/classfolder.h"
#include "overview/classtable.h"
#include "overview/csvexport.h"
#include "overview/gather.h"
#include "overview/pdfreport.h"
#include "shell/wholefile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Measures `folders`; false when a step failed. Sets `over` when a median
// misses its goal.
bool measure(const char* label, const QStringList& folders, qsizetype records, int rounds,
             const QString& out, double tableGoal, double reportGoal, bool* over) {
    std::vector<double> table, csv, pdf, tableCpu, csvCpu, pdfCpu;
    qsizetype pdfBytes = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        double c = cpu_ms();
        const m6::overview::Gathered g = m6::overview::gather(folders);
        const m6::overview::ClassTable tab = m6::overview::make_table(g);
        table.push_back(t.nsecsElapsed() / 1e6);
        tableCpu.push_back(cpu_ms() - c);
        c = cpu_ms();
        if (g.entries.size() != records)
            return false;

        t.restart();
        if (m6::write_whole_file(QDir(out).filePath(QStringLiteral("out.csv")),
                                 m6::overview::make_csv(g)) != m6::WholeFileError::None)
            return false;
        csv.push_back(t.nsecsElapsed() / 1e6);
        csvCpu.push_back(cpu_ms() - c);
        c = cpu_ms();

        t.restart();
        const QByteArray bytes = m6::overview::make_pdf(g, tab, QDateTime::currentDateTime());
        if (bytes.isEmpty() || m6::write_whole_file(QDir(out).filePath(QStringLiteral("out.pdf")),
                                                    bytes) != m6::WholeFileError::None)
            return false;
        pdf.push_back(t.nsecsElapsed() / 1e6);
        pdfCpu.push_back(cpu_ms() - c);
        pdfBytes = bytes.size();
    }
    const auto verdict = [over](double v, double goal) {
        if (v > goal)
            *over = true;
        return v <= goal ? "ok" : "OVER";
    };
    std::printf("%s, median of %d rounds\n", label, rounds);
    std::printf("  read and tabled: %8.1f ms [%8.1f] (goal %.0f ms) %s\n", median(table),
                median(tableCpu), tableGoal, verdict(median(table), tableGoal));
    std::printf("  CSV written:     %8.1f ms [%8.1f] (goal %.0f ms) %s\n", median(csv),
                median(csvCpu), reportGoal, verdict(median(csv), reportGoal));
    std::printf("  PDF written:     %8.1f ms [%8.1f] (goal %.0f ms) %s, %lld bytes\n", median(pdf),
                median(pdfCpu), reportGoal, verdict(median(pdf), reportGoal),
                static_cast<long long>(pdfBytes));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    m6bench::put_topics_on_menu();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir, out;
    constexpr int kClass = 40, kFolders = 25;
    const int records = m6::results::kMaxRecords;
    QStringList school;
    for (int f = 0; f < kFolders; ++f) {
        const QString folder = dir.filePath(QStringLiteral("class%1").arg(f + 1));
        if (!QDir().mkpath(folder) || !m6bench::make_class(folder, kClass, records, f * kClass + 1))
            return 1;
        school << folder;
    }
    bool over = false;
    if (!measure("40 learners x 100 records (one class)", school.mid(0, 1), kClass * records,
                 rounds, out.path(), 200, 200, &over) ||
        !measure("1,000 learners x 100 records (25 folders)", school,
                 qsizetype(kFolders) * kClass * records, std::max(1, rounds / 2), out.path(), 3000,
                 3000, &over)) {
        std::fprintf(stderr, "a step failed\n");
        return 1;
    }
    return over ? 1 : 0;
}
