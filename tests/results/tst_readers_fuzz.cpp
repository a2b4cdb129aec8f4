// The readers of the results file and of the learner roster meet files that
// a crash, a full disk or a hand edit left behind: a few thousand random,
// cut-off and mangled inputs must neither crash nor hang them, and what they
// return must hold together.

#include "learners/roster.h"
#include "results/kekkafile.h"
#include "shell/cp932.h"
#include "support/results_util.h"
#include "support/testmain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace m6::results;

class TstReadersFuzz : public QObject {
    Q_OBJECT
    std::mt19937 rng{20261212};
    QTemporaryDir dir;

    QByteArray randomBytes(int maxLen) {
        // Mostly the bytes the files are made of, now and then anything.
        static const QByteArray common("\"\", \r\n0123456789 \x82\xa0\x93\xfa\x94\x4e");
        std::uniform_int_distribution<int> len(0, maxLen);
        std::uniform_int_distribution<int> pick(0, int(common.size()) - 1);
        std::uniform_int_distribution<int> any(0, 255);
        std::uniform_int_distribution<int> coin(0, 3);
        QByteArray out;
        const int n = len(rng);
        for (int i = 0; i < n; ++i)
            out += coin(rng) == 0 ? char(any(rng)) : common.at(pick(rng));
        return out;
    }

    QByteArray mutate(QByteArray bytes) {
        std::uniform_int_distribution<int> any(0, 255);
        std::uniform_int_distribution<int> edits(1, 4);
        for (int e = edits(rng); e > 0 && !bytes.isEmpty(); --e) {
            std::uniform_int_distribution<qsizetype> at(0, bytes.size() - 1);
            switch (any(rng) % 3) {
            case 0:
                bytes[at(rng)] = char(any(rng));
                break;
            case 1:
                bytes.remove(at(rng), 1);
                break;
            default:
                bytes.insert(at(rng), char(any(rng)));
            }
        }
        return bytes;
    }

    static void checkBook(const QByteArray& bytes) {
        bool clean = true;
        const QString text = m6::cp932::decode_lenient(bytes, &clean);
        const Parsed p = parse_kekka(text);
        QVERIFY(p.records.size() <= kMaxRecords);
        if (clean && p.damage == Damage::None) {
            QCOMPARE(p.records.size(), p.declared);
            // A good file read back as it would be written reads the same
            // (unless a field holds what the format cannot carry).
            bool writable = true;
            for (const Record& r : p.records)
                for (const QString& f : r)
                    writable = writable && !f.contains(u'"');
            if (writable) {
                const Parsed again =
                    parse_kekka(format_kekka(p.records).join(QStringLiteral("\r\n")));
                QCOMPARE(again.damage, Damage::None);
                QCOMPARE(again.records, p.records);
            }
        }
        const auto roster = m6::learners::parse_roster(text);
        QVERIFY(roster.names.size() <= 1000);
        QVERIFY(roster.state == FileState::Ok || roster.state == FileState::Damaged);
    }

private slots:
    void randomInputs() {
        for (int i = 0; i < 3000; ++i) {
            checkBook(randomBytes(i < 2000 ? 64 : 600));
            if (QTest::currentTestFailed())
                return;
        }
    }

    void cutOffAndMangledGoodFiles() {
        const QByteArray book = m6test::bookBytes(m6test::sampleRecords(12));
        const QByteArray roster = m6test::crlf({" 3 ", "はなこ", "Taro", "やまだ　たろう"});
        for (const QByteArray& good : {book, roster}) {
            for (qsizetype cut = 0; cut <= good.size(); ++cut) {
                checkBook(good.left(cut));
                if (QTest::currentTestFailed())
                    return;
            }
            for (int i = 0; i < 1500; ++i) {
                checkBook(mutate(good));
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    void throughTheFiles() {
        // The file readers as well, including what only they see (a file
        // that is not a file).
        const QString path = QDir(dir.path()).filePath(QStringLiteral("f.dat"));
        const QByteArray book = m6test::bookBytes(m6test::sampleRecords(5));
        for (int i = 0; i < 300; ++i) {
            m6test::writeBytes(path, i % 2 ? mutate(book) : randomBytes(200));
            const LoadedKekka k = read_kekka_file(path);
            QVERIFY(k.state == FileState::Ok || k.state == FileState::Damaged);
            QVERIFY(k.records.size() <= kMaxRecords);
            const auto r = m6::learners::read_roster_file(path);
            QVERIFY(r.state == FileState::Ok || r.state == FileState::Damaged);
        }
    }

    void hugeCountsDoNotRun() {
        checkBook("2147483647\r\n\"a\"\r\n");
        checkBook("99999999999999999999\r\n");
        const auto r = m6::learners::parse_roster(QStringLiteral("2000000000\r\na\r\nb\r\n"));
        QCOMPARE(r.state, FileState::Damaged);
        QCOMPARE(r.names, QStringList({"a", "b"}));
    }
};

M6_TEST_GUILESS_MAIN(TstReadersFuzz)
#include "tst_readers_fuzz.moc"
