// A school's class list into the learners: the CSV reader, the package's
// rules, and the import with its command.

#include "learners/csvtable.h"
#include "learners/importcommand.h"
#include "learners/oneroster.h"
#include "learners/readings.h"
#include "learners/roster.h"
#include "oneroster_util.h"
#include "support/results_util.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace m6::learners;
using m6test::CsvRows;
using m6test::PackageFiles;

namespace {
// One fixed import time is passed to every run, so the results never depend on the clock.
const QDateTime kImportedAt(QDate(2026, 12, 13), QTime(9, 0));

// code starts at -1 so a run that never set it stands out. out and err collect the command's two
// streams.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Runs the command with its streams writing into a Run's strings. The flushes are needed because
// QTextStream buffers, and without them the strings could be missing their last text.
Run importRoster(const QStringList& args, const QString& dataDir) {
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = run_import_roster(args, dataDir, kImportedAt, out, err);
    out.flush();
    err.flush();
    return r;
}

// Everything in a folder, by name, as bytes.
QMap<QString, QByteArray> snapshot(const QString& dir) {
    // Collects only plain files, hidden ones included, keyed by name. Comparing two snapshots
    // shows whether a run wrote, changed or removed any file.
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, m6test::readBytes(QDir(dir).filePath(name)));
    return files;
}
} // namespace

class TstRosterImport : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // One counter is shared by newDir and zipOf, so every folder and zip in the run gets a
    // distinct name (d1, p2, d3, ...).
    int made = 0;

    QString newDir() {
        const QString d = QDir(tmp.path()).filePath(QStringLiteral("d%1").arg(++made));
        QDir().mkpath(d);
        return d;
    }
    // If the zip cannot be written, qFatal stops the whole test run instead of letting later
    // checks fail for an unrelated reason.
    QString zipOf(const PackageFiles& files) {
        const QString path = QDir(tmp.path()).filePath(QStringLiteral("p%1.zip").arg(++made));
        if (!m6test::writeZip(path, files))
            qFatal("cannot write the zip");
        return path;
    }
    // Returns only the names from the roster file in dataDir; the load state is dropped.
    static QStringList rosterOf(const QString& dataDir) {
        return read_roster_file(QDir(dataDir).filePath(kRosterFile)).names;
    }

private slots:
    void csvFields_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("records"); // header first
        QTest::addColumn<QList<qint64>>("lines");        // of the records after the header
        QTest::newRow("plain, CR LF")
            << QByteArray("a,b\r\n1,2\r\n3,4\r\n")
            << QList<QStringList>{{"a", "b"}, {"1", "2"}, {"3", "4"}} << QList<qint64>{2, 3};
        // Bare LF endings and a last line with no ending give the same records as CR LF.
        QTest::newRow("bare LF, no last line end")
            << QByteArray("a,b\n1,2\n3,4") << QList<QStringList>{{"a", "b"}, {"1", "2"}, {"3", "4"}}
            << QList<qint64>{2, 3};
        // The UTF-8 byte-order mark is dropped, so the first header field is "a" and not the mark
        // followed by "a".
        QTest::newRow("byte-order mark")
            << QByteArray("\xEF\xBB\xBF"
                          "a,b\r\n1,2\r\n")
            << QList<QStringList>{{"a", "b"}, {"1", "2"}} << QList<qint64>{2};
        // Inside quotes, a comma is data and a doubled quote stands for one quote.
        QTest::newRow("quoted comma and doubled quote")
            << QByteArray("a,b\r\n\"x, y\",\"say \"\"hi\"\"\"\r\n")
            << QList<QStringList>{{"a", "b"}, {"x, y", "say \"hi\""}} << QList<qint64>{2};
        QTest::newRow("line end inside quotes moves the lines on")
            << QByteArray("a,b\r\n\"one\r\ntwo\",2\r\n3,4\r\n")
            << QList<QStringList>{{"a", "b"}, {"one\r\ntwo", "2"}, {"3", "4"}}
            << QList<qint64>{2, 4};
        QTest::newRow("blank lines passed over")
            << QByteArray("a,b\r\n\r\n1,2\r\n\r\n") << QList<QStringList>{{"a", "b"}, {"1", "2"}}
            << QList<qint64>{3};
        // Empty fields are kept: a trailing comma gives a last empty field, and a quoted "" is an
        // empty string.
        QTest::newRow("empty fields")
            << QByteArray("a,b,c\r\n,,\r\n\"\",x,\r\n")
            << QList<QStringList>{{"a", "b", "c"}, {"", "", ""}, {"", "x", ""}}
            << QList<qint64>{2, 3};
        QTest::newRow("kana and a character beyond the basic plane")
            << QStringLiteral("名前,読み\r\n𠮷田,ヨシダ\r\n").toUtf8()
            << QList<QStringList>{{"名前", "読み"}, {"𠮷田", "ヨシダ"}} << QList<qint64>{2};
    }
    void csvFields() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, records);
        QFETCH(QList<qint64>, lines);
        // parse yields either a table or a fault. QVERIFY2 prints the fault's reason when a table
        // was expected and none came.
        const csv::Parsed p = csv::parse(bytes);
        QVERIFY2(p.table.has_value(), qPrintable(p.fault.reason));
        QCOMPARE(p.table->header, records.first());
        QCOMPARE(p.table->records.size(), records.size() - 1);
        for (qsizetype i = 0; i < p.table->records.size(); ++i) {
            QCOMPARE(p.table->records.at(i).fields, records.at(i + 1));
            QCOMPARE(p.table->records.at(i).line, lines.at(i));
        }
    }

    // reason is matched as a substring of the fault's English text, so the wording around it may
    // vary.
    void csvFaults_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("reason"); // a part of the English half
        QTest::newRow("quote left open") << QByteArray("a,b\r\n1,2\r\n3,\"four\r\n") << qint64(3)
                                         << QStringLiteral("not closed");
        QTest::newRow("text after a closing quote")
            << QByteArray("a,b\r\n1,\"2\"x\r\n") << qint64(2)
            << QStringLiteral("after a closing quote");
        // Every record is checked against the header's field count, and the message gives both
        // counts, 2 and 3.
        QTest::newRow("too few fields") << QByteArray("a,b,c\r\n1,2,3\r\n4,5\r\n") << qint64(3)
                                        << QStringLiteral("2 fields where the header has 3");
        QTest::newRow("too many fields") << QByteArray("a,b\r\n1,2,3\r\n") << qint64(2)
                                         << QStringLiteral("3 fields where the header has 2");
        QTest::newRow("Shift_JIS bytes") << QByteArray("a\r\nok\r\n\x8E\x52\x93\x63\r\n")
                                         << qint64(3) << QStringLiteral("not UTF-8");
        QTest::newRow("nothing at all") << QByteArray() << qint64(1) << QStringLiteral("no header");
    }
    void csvFaults() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, line);
        QFETCH(QString, reason);
        const csv::Parsed p = csv::parse(bytes);
        QVERIFY(!p.table.has_value());
        QCOMPARE(p.fault.line, line);
        QVERIFY2(p.fault.reason.contains(reason), qPrintable(p.fault.reason));
    }

    // first_bad_utf8_line returns the 1-based line of the first malformed sequence, or 0 when all
    // the input is well-formed.
    void utf8_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("badLine"); // 0: well-formed
        QTest::newRow("ascii and kana") << QStringLiteral("a\nかな\n").toUtf8() << qint64(0);
        // A four-byte sequence for a character beyond the basic plane is well-formed.
        QTest::newRow("four bytes") << QByteArray("\xF0\xA0\xAE\xB7") << qint64(0);
        QTest::newRow("overlong slash") << QByteArray("x\n\xC0\xAF") << qint64(2);
        QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << qint64(1);
        QTest::newRow("surrogate") << QByteArray("a\nb\n\xED\xA0\x80") << qint64(3);
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << qint64(1);
        // A multi-byte sequence cut off by the end of the input counts as malformed on its own
        // line, 2.
        QTest::newRow("cut short at the end") << QByteArray("ok\n\xE3\x81") << qint64(2);
        // A continuation byte with no lead byte is malformed.
        QTest::newRow("lone continuation") << QByteArray("\x80") << qint64(1);
    }
    void utf8() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, badLine);
        QCOMPARE(csv::first_bad_utf8_line(bytes), badLine);
    }

    // The classes with the pupils each would add: teachers, pupils to be
    // deleted and enrolments to be deleted are not counted.
    void listsTheClasses_data() {
        // The same sample package is given as a zip file or as an unpacked folder, and both must
        // list the same classes.
        QTest::addColumn<bool>("zip");
        QTest::newRow("zip") << true;
        QTest::newRow("folder") << false;
    }
    void listsTheClasses() {
        QFETCH(bool, zip);
        QString path;
        if (zip) {
            path = zipOf(m6test::samplePackage());
        } else {
            path = newDir();
            QVERIFY(m6test::writeFolder(path, m6test::samplePackage()));
        }
        const QString data = newDir();
        const Run r = importRoster({path}, data);
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QString());
        // SkipEmptyParts drops the empty piece after the final newline. That leaves one line
        // before the classes, then one line per class.
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        // Each class line holds the title, the sourcedId and the count of pupils it would add,
        // separated by tabs.
        QCOMPARE(lines.at(1), QStringLiteral("6年1組\tclass-1\t2"));
        QCOMPARE(lines.at(2), QStringLiteral("6年2組\tclass-2\t1"));
        // Listing the classes must not create any file in the data folder.
        QVERIFY(snapshot(data).isEmpty());
    }

    // Exactly the one class's active pupils, with their readings; the name
    // code page 932 cannot hold goes in by its reading, and the command says so.
    void importsOneClass_data() {
        // --class accepts either the class title or its sourcedId, and both rows expect the same
        // result.
        QTest::addColumn<QString>("chosen");
        QTest::newRow("by title") << QStringLiteral("6年1組");
        QTest::newRow("by sourcedId") << QStringLiteral("class-1");
    }
    void importsOneClass() {
        QFETCH(QString, chosen);
        const QString zip = zipOf(m6test::samplePackage());
        const QString data = newDir();
        const Run r = importRoster({zip, QStringLiteral("--class"), chosen}, data);
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QString());
        // The separator in both names is the full-width ideographic space, not an ASCII space.
        const QString yamada = QStringLiteral("山田　太郎");
        const QString yoshida = QStringLiteral("ヨシダ　ハナ");
        QCOMPARE(rosterOf(data), (QStringList{yamada, yoshida}));
        const LearnerInfos infos = read_learner_infos(data);
        QCOMPARE(infos.value(yamada).reading, QStringLiteral("ヤマダ　タロウ"));
        QCOMPARE(infos.value(yamada).sourcedId, QStringLiteral("u-1"));
        QCOMPARE(infos.value(yamada).classId, QStringLiteral("class-1"));
        // 𠮷田 cannot be held in code page 932, so the roster name is the reading itself, and the
        // reading stored for it equals the name.
        QCOMPARE(infos.value(yoshida).reading, yoshida);
        QCOMPARE(infos.value(yoshida).sourcedId, QStringLiteral("u-2"));
        // Each learner has an empty book of their own.
        for (const QString& n : {yamada, yoshida})
            QCOMPARE(m6test::readBytes(QDir(data).filePath(QStringLiteral("s6%1.dat").arg(n))),
                     m6test::cp932(QStringLiteral(" 0 \r\n")));
        // The output names both the reading that was used and the original name that could not be
        // stored.
        QVERIFY2(r.out.contains(QStringLiteral("added by reading: ヨシダ　ハナ")) &&
                     r.out.contains(QStringLiteral("𠮷田")),
                 qPrintable(r.out));
        // None of these names from the sample package belong to the chosen class's active pupils,
        // so none may appear in the output.
        for (const char* absent : {"森", "佐藤", "青木", "井上"})
            QVERIFY2(!r.out.contains(QString::fromUtf8(absent)), qPrintable(r.out));

        // Again: nobody twice, not a byte changed.
        const auto before = snapshot(data);
        const Run again = importRoster({zip, QStringLiteral("--class"), chosen}, data);
        QCOMPARE(again.code, 0);
        QCOMPARE(snapshot(data), before);
        QVERIFY2(again.out.contains(QStringLiteral("0 added, 2 already there")),
                 qPrintable(again.out));
    }

    // A learner the teacher typed in before is the same pupil, not a second one.
    void handTypedLearnerIsMatched() {
        const QString data = newDir();
        const QString yamada = QStringLiteral("山田　太郎");
        m6test::writeBytes(QDir(data).filePath(kRosterFile),
                           m6test::crlf({QStringLiteral(" 2 "), QStringLiteral("あおい"), yamada}));
        const Run r = importRoster(
            {zipOf(m6test::samplePackage()), QStringLiteral("--class"), QStringLiteral("class-1")},
            data);
        QCOMPARE(r.code, 0);
        QCOMPARE(rosterOf(data),
                 (QStringList{QStringLiteral("あおい"), yamada, QStringLiteral("ヨシダ　ハナ")}));
        // The hand-typed entry is linked to the imported pupil by taking the sourcedId u-1.
        QCOMPARE(read_learner_infos(data).value(yamada).sourcedId, QStringLiteral("u-1"));
    }

    // A pupil who has left the class is reported and keeps everything.
    void leaverIsOnlyReported() {
        const QString data = newDir();
        QCOMPARE(importRoster({zipOf(m6test::samplePackage()), QStringLiteral("--class"),
                               QStringLiteral("class-1")},
                              data)
                     .code,
                 0);
        const QString own = QDir(data).filePath(QStringLiteral("s6山田　太郎.dat"));
        m6test::writeBytes(own, m6test::bookBytes(m6test::sampleRecords(3)));
        const auto before = snapshot(data);

        CsvRows enrollments = m6test::sampleEnrollments();
        enrollments[2][1] = QStringLiteral("tobedeleted"); // 山田 太郎 leaves
        PackageFiles files = m6test::samplePackage();
        files[QStringLiteral("enrollments.csv")] = m6test::csvBytes(enrollments);
        // This import chooses the class by title, while the first one used the sourcedId.
        const Run r =
            importRoster({zipOf(files), QStringLiteral("--class"), QStringLiteral("6年1組")}, data);
        QCOMPARE(r.code, 0);
        QVERIFY2(
            r.out.contains(QStringLiteral("no longer in the class (results kept): 山田　太郎")),
            qPrintable(r.out));
        // The leaver is only reported: the roster, the readings and the book are byte for byte
        // unchanged.
        QCOMPARE(snapshot(data), before);
    }

    // A package that does not follow the binding is refused whole, naming the
    // file, the line and why; the learners stay as they were.
    void brokenPackagesChangeNothing_data() {
        // file is the package file to replace or drop. where is the location as the error message
        // names it, and why is a substring of the reason.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes"); // empty: the file is left out
        QTest::addColumn<QString>("where");    // as the message names it
        QTest::addColumn<QString>("why");
        QTest::newRow("no manifest") << "manifest.csv" << QByteArray() << "manifest.csv:"
                                     << "is missing";
        CsvRows users = m6test::sampleUsers();
        for (QStringList& row : users)
            row.removeLast(); // metadata.jp.kanaFamilyName
        QTest::newRow("a column missing")
            << "users.csv" << m6test::csvBytes(users) << "users.csv line 1"
            << "the column metadata.jp.kanaFamilyName is missing";
        QByteArray sjis = m6test::csvBytes(m6test::sampleUsers());
        sjis.replace(QStringLiteral("太郎").toUtf8(), QByteArray("\x91\xBE\x98\x59"));
        QTest::newRow("not UTF-8") << "users.csv" << sjis << "users.csv line 3"
                                   << "not UTF-8";
        CsvRows enrollments = m6test::sampleEnrollments();
        // This enrollment points at a user id that is not in users.csv.
        enrollments[3][5] = QStringLiteral("u-99");
        QTest::newRow("an unknown user")
            << "enrollments.csv" << m6test::csvBytes(enrollments) << "enrollments.csv line 4"
            << "userSourcedId u-99 is not in users.csv";
        CsvRows manifest = m6test::sampleManifest();
        manifest[2][1] = QStringLiteral("1.1");
        QTest::newRow("another version")
            << "manifest.csv" << m6test::csvBytes(manifest) << "manifest.csv line 3"
            << "OneRoster 1.1 is not";
        CsvRows classes = m6test::sampleClasses();
        classes[2][1] = QStringLiteral("inactive");
        QTest::newRow("a status the binding does not know")
            << "classes.csv" << m6test::csvBytes(classes) << "classes.csv line 3"
            << "status \"inactive\"";
        manifest = m6test::sampleManifest();
        manifest << QStringList{"file.orgs", "bulk"};
        QTest::newRow("listed but not there")
            << "manifest.csv" << m6test::csvBytes(manifest) << "manifest.csv line 9"
            << "orgs.csv is listed";
    }
    void brokenPackagesChangeNothing() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, where);
        QFETCH(QString, why);
        PackageFiles files = m6test::samplePackage();
        // An empty byte array means the file is left out of the package instead of replaced.
        if (bytes.isEmpty())
            files.remove(file);
        else
            files[file] = bytes;
        const QString data = newDir();
        // A one-learner roster makes the folder non-empty, so any write, even of identical
        // content, would be checked against real files.
        m6test::writeBytes(QDir(data).filePath(kRosterFile),
                           m6test::crlf({QStringLiteral(" 1 "), QStringLiteral("あおい")}));
        const auto before = snapshot(data);
        // Both the listing run and the import run must be refused with code 1, print nothing on
        // standard output, and leave the folder as it was.
        for (const QStringList& args :
             {QStringList{zipOf(files)}, QStringList{zipOf(files), "--class", "class-1"}}) {
            const Run r = importRoster(args, data);
            QCOMPARE(r.code, 1);
            QCOMPARE(r.out, QString());
            QVERIFY2(r.err.contains(where) && r.err.contains(why), qPrintable(r.err));
            QCOMPARE(snapshot(data), before);
        }
    }

    // Two pupils of one name: the second cannot be told apart on the roster,
    // is not added and is named; the first goes in.
    void samePupilNameTwice() {
        CsvRows users = m6test::sampleUsers();
        users << QStringList{"u-6", "", "", "true", "yamada2", "太郎", "山田", "タロウ", "ヤマダ"};
        CsvRows enrollments = m6test::sampleEnrollments();
        // The new enrollment puts u-6 into class-1 as a student, next to the pupil whose name it
        // shares.
        enrollments << QStringList{"e-7", "", "", "class-1", "school", "u-6", "student", "false"};
        PackageFiles files = m6test::samplePackage();
        files[QStringLiteral("users.csv")] = m6test::csvBytes(users);
        files[QStringLiteral("enrollments.csv")] = m6test::csvBytes(enrollments);
        const QString data = newDir();
        const Run r = importRoster(
            {zipOf(files), QStringLiteral("--class"), QStringLiteral("class-1")}, data);
        // The command exits with 1 even though the other pupils were added, so a partial import
        // still counts as a failure.
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("not added: 山田　太郎 — ")) &&
                     r.err.contains(QStringLiteral("same name")),
                 qPrintable(r.err));
        QCOMPARE(rosterOf(data),
                 (QStringList{QStringLiteral("山田　太郎"), QStringLiteral("ヨシダ　ハナ")}));
        QCOMPARE(read_learner_infos(data).value(QStringLiteral("山田　太郎")).sourcedId,
                 QStringLiteral("u-1"));
    }

    // The roster's limit holds for an import as for one learner typed in.
    void importPastTheLimitIsRefused() {
        const QString data = newDir();
        // The roster is filled to one under kMaxNames. The class has two pupils to add, so the
        // import would pass the limit; it is refused whole, not partly applied.
        QStringList lines{QStringLiteral(" %1 ").arg(kMaxNames - 1)};
        for (int i = 0; i < kMaxNames - 1; ++i)
            lines << QStringLiteral("n%1").arg(i);
        m6test::writeBytes(QDir(data).filePath(kRosterFile), m6test::crlf(lines));
        const auto before = snapshot(data);
        const Run r = importRoster(
            {zipOf(m6test::samplePackage()), QStringLiteral("--class"), QStringLiteral("class-1")},
            data);
        QCOMPARE(r.code, 1);
        // The error message states the limit itself.
        QVERIFY2(r.err.contains(QString::number(kMaxNames)), qPrintable(r.err));
        QCOMPARE(snapshot(data), before);
    }

    void badUsage_data() {
        QTest::addColumn<QStringList>("args");
        // Code 2 is for a malformed command line, and code 1 for a well-formed command whose input
        // fails.
        QTest::addColumn<int>("code");
        QTest::newRow("no package") << QStringList{} << 2;
        QTest::newRow("class without a value") << QStringList{"x.zip", "--class"} << 2;
        QTest::newRow("two packages") << QStringList{"a.zip", "b.zip"} << 2;
        QTest::newRow("unknown option") << QStringList{"a.zip", "--klass", "x"} << 2;
        QTest::newRow("no such class") << QStringList{"@zip", "--class", "6年3組"} << 1;
        QTest::newRow("no such file") << QStringList{"/nonexistent/x.zip"} << 1;
        QTest::newRow("not a zip") << QStringList{"@garbage"} << 1;
    }
    void badUsage() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        if (!args.isEmpty() && args.first() == QLatin1String("@zip"))
            args.first() = zipOf(m6test::samplePackage());
        if (!args.isEmpty() && args.first() == QLatin1String("@garbage")) {
            args.first() = QDir(tmp.path()).filePath(QStringLiteral("garbage.zip"));
            // The file has a .zip name but its content is not a valid archive, so the failure
            // comes from opening the package.
            m6test::writeBytes(args.first(), QByteArray("PK\x03\x04 not really a zip"));
        }
        const QString data = newDir();
        const Run r = importRoster(args, data);
        QCOMPARE(r.code, code);
        QVERIFY(!r.err.isEmpty());
        QCOMPARE(r.out, QString());
        // Every bad use, of either code, leaves the data folder with no files.
        QVERIFY(snapshot(data).isEmpty());
    }
};

M6_TEST_GUILESS_MAIN(TstRosterImport)
#include "tst_rosterimport.moc"
