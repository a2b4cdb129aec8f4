// Benchmark: opening a 10 MB damaged results book and a 10 MB damaged
// roster, keeping their dated copies and storing a drill's record and a new
// learner in them, as the screens do. The screen must not freeze: the budget
// is 500 ms for each, on the first opening (copy made) and on later ones (the
// copy is found again), in any build.
//
//   damaged_book [ROUNDS]      (default 5)

#include "learners/roster.h"
#include "results/bookstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray garbage(qsizetype size, const QByteArray& head) {
    QByteArray bytes = head;
    bytes.reserve(size);
    quint32 x = 2463534242u;
    while (bytes.size() < size) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes.append(static_cast<char>(x & 0xff));
    }
    return bytes;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTextStream out(stdout);
    const QDateTime now(QDate(2026, 12, 12), QTime(10, 0));
    const QByteArray book = garbage(10 * 1024 * 1024, "3\r\n");
    const QByteArray roster = garbage(10 * 1024 * 1024, " 2 \r\n");
    std::vector<double> first, again, rosterFirst;
    for (int r = 0; r < rounds; ++r) {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("s6seiseki.dat"));
        writeFile(path, book);
        QElapsedTimer clock;
        clock.start();
        m6::results::load_book(path, now);
        first.push_back(clock.nsecsElapsed() / 1e6);
        clock.restart();
        m6::results::load_book(path, now.addSecs(1));
        m6::results::BookChange append;
        append.kind = m6::results::BookChange::Kind::Append;
        append.record = {QString(), QStringLiteral("26/12/12"), QStringLiteral("６年"),
                         QStringLiteral("11.比を簡単にする。"), QStringLiteral("70点")};
        m6::results::apply_book_change(path, append, now);
        again.push_back(clock.nsecsElapsed() / 1e6);

        writeFile(QDir(dir.path()).filePath(QStringLiteral("s6siyou.dat")), roster);
        clock.restart();
        m6::learners::load_roster(dir.path(), now);
        m6::learners::add_learner(dir.path(), QStringLiteral("はなこ"), now);
        rosterFirst.push_back(clock.nsecsElapsed() / 1e6);
    }
    out << QStringLiteral("10 MB damaged book, first opening (copy kept): %1 ms\n")
               .arg(median(first));
    out << QStringLiteral("opening again and storing a record: %1 ms\n").arg(median(again));
    out << QStringLiteral("10 MB damaged roster, opening and adding a learner: %1 ms\n")
               .arg(median(rosterFirst));
    const bool ok = median(first) < 500 && median(again) < 500 && median(rosterFirst) < 500;
    out << (ok ? "within the budget of 500 ms\n" : "OVER the budget of 500 ms\n");
    return ok ? 0 : 1;
}
