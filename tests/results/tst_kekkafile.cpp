// The results file: its field reader, reading and writing, damaged and
// missing files, the date and score fields, and which names may become part
// of a file name.

#include "results/kekkafile.h"
#include "support/results_util.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace m6::results;
using m6test::cp932;
using m6test::crlf;

// Damage is used as a QTest data column and fetched with QFETCH, so it has to be registered as a
// metatype first.
Q_DECLARE_METATYPE(m6::results::Damage)

class TstKekkafile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Every test works in one temporary folder that lasts for the whole object, so a name such as
    // bad.dat is overwritten row by row rather than made fresh each time.
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

private slots:
    // The rows set out the reader's rules. A quoted field may hold commas and line ends. An
    // unquoted field runs to a comma or line end, with spaces around it dropped. A blank line is
    // an empty field. A quote that never closes drops its field and ends reading.
    void fieldReader_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("count of a new learner") << " 0 \r\n" << QStringList{"0"};
        QTest::newRow("bare count") << "12\r\n" << QStringList{"12"};
        QTest::newRow("quoted comma") << "\"a,b\"\r\n\"c\"\r\n" << QStringList{"a,b", "c"};
        QTest::newRow("empty quoted") << "\"\"\r\n\"x\"\r\n" << QStringList{"", "x"};
        QTest::newRow("unquoted to comma, trailing spaces dropped") << "  abc  ,def \r\n"
                                                                    << QStringList{"abc", "def"};
        QTest::newRow("after the closing quote up to the comma is passed over")
            << "\"q\" junk,next\r\n"
            << QStringList{"q", "next"};
        QTest::newRow("quoted runs over a line end") << "\"a\r\nb\"\r\n" << QStringList{"a\r\nb"};
        QTest::newRow("lone LF lines") << "1\n\"x\"\n" << QStringList{"1", "x"};
        QTest::newRow("blank line is an empty field") << "1\r\n\r\nz\r\n"
                                                      << QStringList{"1", "", "z"};
        QTest::newRow("no final line end") << "\"a\"" << QStringList{"a"};
        QTest::newRow("unterminated quote ends reading") << "1\r\n\"abc" << QStringList{"1"};
        QTest::newRow("full-width text") << "\"６年\"\r\n" << QStringList{"６年"};
    }
    void fieldReader() {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        FieldReader r(text);
        QStringList got;
        // next() gives fields until it returns an empty value. atEnd() must then hold, even after
        // the unterminated-quote row that stops early.
        while (const auto f = r.next())
            got << *f;
        QCOMPARE(got, fields);
        QVERIFY(r.atEnd());
    }

    // The records test what quoting must carry: a comma inside a name, an empty name, and spaces
    // at both ends that must not be trimmed.
    void roundTrip() {
        const QList<Record> records = {
            m6test::rec(QStringLiteral("山田, 花子"), QStringLiteral("26/12/12"),
                        QStringLiteral("1.分数のかけ算（真分数×整数）"), QStringLiteral("100点")),
            m6test::rec(QString(), QStringLiteral("26/01/02"),
                        QStringLiteral("16.おまけ（いろいろな単位の面積）"), QStringLiteral("0点")),
            m6test::rec(QStringLiteral("  たろう  "), QStringLiteral("26/03/04"),
                        QStringLiteral("10.分数の３口の計算"), QStringLiteral("70点")),
        };
        QVERIFY(write_kekka_file(path("book.dat"), records));
        // Exactly the bytes the format gives: count bare, every field quoted.
        QCOMPARE(m6test::readBytes(path("book.dat")), m6test::bookBytes(records));
        const LoadedKekka back = read_kekka_file(path("book.dat"));
        QCOMPARE(back.state, FileState::Ok);
        QCOMPARE(back.records, records);
        // The comma in this name must not split the field, which the whole-record comparison alone
        // would not make plain.
        QCOMPARE(back.records.at(0).at(0), QStringLiteral("山田, 花子"));
    }

    // A count of zero is Ok with no records, however it is padded or ended. Anything after the
    // declared records is not read.
    void countZeroFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("new learner's file") << QByteArray(" 0 \r\n");
        QTest::newRow("as the program writes it") << QByteArray("0\r\n");
        QTest::newRow("no line end") << QByteArray("0");
        QTest::newRow("anything after the records is ignored") << QByteArray("0\r\n\"stray\"\r\n");
    }
    void countZeroFiles() {
        QFETCH(QByteArray, bytes);
        m6test::writeBytes(path("zero.dat"), bytes);
        const LoadedKekka r = read_kekka_file(path("zero.dat"));
        QCOMPARE(r.state, FileState::Ok);
        QVERIFY(r.records.isEmpty());
    }

    // A file that is not there is Missing rather than Damaged, and it yields an empty list.
    void missingFileIsAnEmptyBook() {
        const LoadedKekka r = read_kekka_file(path("nothing-here.dat"));
        QCOMPARE(r.state, FileState::Missing);
        QVERIFY(r.records.isEmpty());
    }

    // readable is how many whole records the reader still returns next to the kind of damage.
    void damaged_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<int>("readable");
        // bookBytes of one record starts with the bare count and CRLF, "1\r\n", which is 3 bytes.
        // mid(3) leaves only that record's quoted fields, ready to follow any count line.
        const QByteArray one = m6test::bookBytes(m6test::sampleRecords(1)).mid(3); // the record
        QTest::newRow("count not a number")
            << QByteArray("abc\r\n") << Damage::CountNotANumber << 0;
        // A count that does not parse, such as "1x", is still CountNotANumber, yet the record
        // after it is read.
        QTest::newRow("count with letters, records still shown")
            << (QByteArray("1x\r\n") + one) << Damage::CountNotANumber << 1;
        QTest::newRow("negative count")
            << (QByteArray("-1\r\n") + one) << Damage::CountNotANumber << 1;
        QTest::newRow("empty file") << QByteArray() << Damage::CountNotANumber << 0;
        // A count of 3 with only 2 records present gives TooFewFields and returns both records.
        QTest::newRow("fewer records than the count")
            << (QByteArray("3\r\n") + one + one) << Damage::TooFewFields << 2;
        // The second record is cut to its first 16 bytes, so only the first complete record comes
        // back.
        QTest::newRow("a record cut short")
            << (QByteArray("2\r\n") + one + one.left(16)) << Damage::TooFewFields << 1;
        QTest::newRow("more than a book holds")
            << (QByteArray("101\r\n") + one) << Damage::CountOutOfRange << 1;
        // One byte in the name cannot be decoded. The record is still returned, with damage
        // NotCp932.
        QTest::newRow("not code page 932")
            << (QByteArray("1\r\n\"\x82\xa0\xff\"\r\n\"26/12/12\"\r\n\"x\"\r\n\"y\"\r\n\"z\"\r\n"))
            << Damage::NotCp932 << 1;
    }
    void damaged() {
        QFETCH(QByteArray, bytes);
        QFETCH(Damage, damage);
        QFETCH(int, readable);
        m6test::writeBytes(path("bad.dat"), bytes);
        const LoadedKekka r = read_kekka_file(path("bad.dat"));
        QCOMPARE(r.state, FileState::Damaged);
        QCOMPARE(r.damage, damage);
        QCOMPARE(r.records.size(), readable);
        // Even from a damaged file, each returned record has exactly kFields fields, so a partial
        // record is never handed on.
        for (const Record& rec : r.records)
            QCOMPARE(rec.size(), size_t(kFields));
        if (damage == Damage::NotCp932) // the readable part of the name survives
            QCOMPARE(r.records.at(0).at(0), QStringLiteral("あ\uFFFD"));
    }

    // A folder at the path is Unreadable, which keeps it apart from a missing file.
    void notAFileIsUnreadable() {
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("adir.dat")));
        QCOMPARE(read_kekka_file(path("adir.dat")).state, FileState::Unreadable);
    }

    // Each failed write must return false and leave the earlier bytes untouched. The cases are
    // text that cannot be encoded, too many records, a folder at the target, and a parent path
    // that is a file.
    void failedWritesKeepTheOldFile() {
        const QList<Record> old = m6test::sampleRecords(2);
        QVERIFY(write_kekka_file(path("keep.dat"), old));
        const QByteArray before = m6test::readBytes(path("keep.dat"));
        // A text code page 932 cannot hold: nothing is written at all.
        QList<Record> bad = old;
        // Record 1, field 0 is the name, which gets a character the write must refuse.
        bad[1][0] = QStringLiteral("😀");
        QVERIFY(!write_kekka_file(path("keep.dat"), bad));
        QCOMPARE(m6test::readBytes(path("keep.dat")), before);
        // Over the limit.
        QVERIFY(!write_kekka_file(path("keep.dat"), m6test::sampleRecords(101)));
        QCOMPARE(m6test::readBytes(path("keep.dat")), before);
        // A folder where the file should be, and a "folder" that is a file.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder.dat")));
        QVERIFY(!write_kekka_file(path("folder.dat"), old));
        // The folder is still there after the refused write, so nothing replaced it.
        QVERIFY(QFileInfo(path("folder.dat")).isDir());
        QVERIFY(!write_kekka_file(path("keep.dat/inside.dat"), old));
        QCOMPARE(m6test::readBytes(path("keep.dat")), before);
        // No temporary file is left behind.
        QCOMPARE(m6test::filesIn(dir.path()).filter(QStringLiteral("keep")),
                 QStringList{"keep.dat"});
    }

    // The copy is named after the file plus ".damaged-" and the time as yyyyMMdd-HHmmss, so
    // 2026-12-12 10:00:05 gives 20261212-100005. A second copy at the same second gets "-2"
    // instead of overwriting the first. The damaged file itself stays where it was.
    void damagedCopyIsDatedAndNeverReplaced() {
        m6test::writeBytes(path("s6seiseki.dat"), "garbage");
        const QDateTime when(QDate(2026, 12, 12), QTime(10, 0, 5));
        const QString first = keep_damaged_copy(path("s6seiseki.dat"), when);
        QCOMPARE(QFileInfo(first).fileName(),
                 QStringLiteral("s6seiseki.dat.damaged-20261212-100005"));
        m6test::writeBytes(path("s6seiseki.dat"), "other garbage");
        const QString second = keep_damaged_copy(path("s6seiseki.dat"), when);
        QCOMPARE(QFileInfo(second).fileName(),
                 QStringLiteral("s6seiseki.dat.damaged-20261212-100005-2"));
        QCOMPARE(m6test::readBytes(first), QByteArray("garbage"));
        QCOMPARE(m6test::readBytes(second), QByteArray("other garbage"));
        QCOMPARE(m6test::readBytes(path("s6seiseki.dat")), QByteArray("other garbage"));
    }

    // date_field writes yy/MM/dd with a two-digit year, so 2100 becomes "00".
    void fields_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("day kept") << QDate(2026, 12, 12) << "26/12/12";
        QTest::newRow("leading zeros") << QDate(2005, 1, 2) << "05/01/02";
        QTest::newRow("turn of the century") << QDate(2100, 2, 28) << "00/02/28";
    }
    void fields() {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(date_field(date), text);
        QCOMPARE(date_field(date).size(), 8);
    }
    // Judging by these three cases, the score is ten times the count followed by 点, so 7 gives
    // "70点".
    void scoreField() {
        QCOMPARE(score_field(0), QStringLiteral("0点"));
        QCOMPARE(score_field(7), QStringLiteral("70点"));
        QCOMPARE(score_field(10), QStringLiteral("100点"));
    }

    // A name is only ever used as "s6" + name + ".dat", so CON and ".." are accepted: ".." becomes
    // "s6...dat". Refused are empty names, names with spaces at either end (ideographic spaces
    // too), names over 20 characters, path and drive characters, the listed punctuation, control
    // characters, text that cannot be encoded, accented Latin, and names that would reach the
    // shared book or the roster in any letter case.
    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("hiragana") << "はなこ" << true;
        QTest::newRow("kanji and latin") << "山田Taro" << true;
        QTest::newRow("full-width letters") << "Ｔａｒｏ" << true;
        QTest::newRow("space inside") << "やまだ　はなこ" << true;
        QTest::newRow("twenty characters") << QString(20, QChar(u'あ')) << true;
        QTest::newRow("CON") << "CON" << true;
        QTest::newRow("nul.txt") << "nul.txt" << true;
        QTest::newRow("dots") << ".." << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only spaces") << "   " << false;
        QTest::newRow("only an ideographic space") << "　" << false;
        QTest::newRow("leading space") << " taro" << false;
        QTest::newRow("trailing space") << "taro " << false;
        QTest::newRow("trailing ideographic space") << "たろう　" << false;
        QTest::newRow("twenty-one characters") << QString(21, QChar(u'あ')) << false;
        QTest::newRow("parent folder") << "../x" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("drive") << "C:x" << false;
        // Each character gets its own row, named like the name it tests, such as a*b.
        for (const char* c : {"*", "?", "<", ">", "|", ",", "\""})
            QTest::newRow(qPrintable(QStringLiteral("a%1b").arg(QLatin1String(c))))
                << QStringLiteral("a%1b").arg(QLatin1String(c)) << false;
        QTest::newRow("tab") << "a\tb" << false;
        QTest::newRow("line end") << "a\nb" << false;
        QTest::newRow("NUL") << QString(QStringLiteral("a%1b")).arg(QChar(0)) << false;
        QTest::newRow("DEL") << "a\x7f" << false;
        QTest::newRow("not in code page 932") << "😀" << false;
        QTest::newRow("accented latin") << "José" << false;
        QTest::newRow("the shared book's name") << "seiseki" << false;
        QTest::newRow("the shared book's name, other case") << "SeiSeki" << false;
        QTest::newRow("the roster's name") << "siyou" << false;
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        const auto problem = name_problem(name);
        // name_problem and personal_file_name must agree on every name, and a refusal always
        // carries a message.
        QCOMPARE(!problem.has_value(), safe);
        if (problem)
            QVERIFY(!problem->isEmpty());
        const auto file = personal_file_name(name);
        QCOMPARE(file.has_value(), safe);
        if (file) {
            QCOMPARE(*file, QStringLiteral("s6") + name + QStringLiteral(".dat"));
            // Whatever the name, the file is in the data folder itself.
            const QFileInfo fi(QDir(dir.path()).filePath(*file));
            // Whatever the name, the file resolves inside the data folder and not above it.
            QCOMPARE(QDir::cleanPath(fi.absolutePath()), QDir::cleanPath(dir.path()));
            QVERIFY(fi.fileName() != QStringLiteral("s6seiseki.dat"));
            QVERIFY(fi.fileName() != QStringLiteral("s6siyou.dat"));
        }
        // For a personal book, current_file_name follows the same rule. Otherwise it always gives
        // kSharedResults, even for an empty name.
        QCOMPARE(current_file_name(true, name).has_value(), safe);
        QCOMPARE(current_file_name(false, name), std::optional<QString>(kSharedResults));
    }
    // The messages quote the refused character whole, so a character outside the basic plane
    // appears as one symbol and not as half of it. Too long a name gets the length message.
    void refusalsSayWhy() {
        QCOMPARE(*name_problem(QStringLiteral("a/b")), QStringLiteral("名前に「/」は使えません。"));
        QCOMPARE(*name_problem(QStringLiteral("たろう😀")),
                 QStringLiteral("名前に「😀」は使えません。"));
        QCOMPARE(*name_problem(QString(21, QChar(u'x'))),
                 QStringLiteral("名前は２０文字までにしてください。"));
    }

    // The name box follows a looser rule than file names: empty names, commas and outer spaces
    // pass, but a double quote and text that cannot be encoded are refused.
    void recordNames() {
        // The name box only feeds a quoted field: a comma is fine, a double
        // quote would end the field early.
        QVERIFY(!record_name_problem(QString()));
        QVERIFY(!record_name_problem(QStringLiteral("山田, 花子")));
        QVERIFY(!record_name_problem(QStringLiteral(" たろう ")));
        QCOMPARE(*record_name_problem(QStringLiteral("a\"b")),
                 QStringLiteral("名前に「\"」は使えません。"));
        QVERIFY(record_name_problem(QStringLiteral("😀")));
    }
};

M6_TEST_GUILESS_MAIN(TstKekkafile)
#include "tst_kekkafile.moc"
