// The roster file and a new learner's own results file.

#include "learners/readings.h"
#include "learners/roster.h"
#include "results/kekkafile.h"
#include "support/results_util.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using m6::results::FileState;
using namespace m6::learners;

class TstRoster : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

private slots:
    // The class list's readings put learners in 五十音順 whatever script
    // their names are in; a name without a reading sorts by itself.
    void gojuonOrder_data() {
        // The readings column uses an empty string for a learner with no known reading; such a
        // name gets no entry in the LearnerInfos handed to sorted_gojuon.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("readings"); // "" where none is known
        QTest::addColumn<QStringList>("expected");
        // All three names are kanji, so the expected order comes only from the readings: あおき, then
        // いのうえ, then やまだ.
        QTest::newRow("readings") << QStringList{u"山田"_qs, u"青木"_qs, u"井上"_qs}
                                  << QStringList{u"やまだ"_qs, u"あおき"_qs, u"いのうえ"_qs}
                                  << QStringList{u"青木"_qs, u"井上"_qs, u"山田"_qs};
        // There are no readings here, so each name sorts by itself. The katakana カトウ is expected
        // between いとう and やまだ, which means katakana and hiragana sort as one syllabary, not by
        // code point.
        QTest::newRow("katakana among hiragana")
            << QStringList{u"やまだ"_qs, u"カトウ"_qs, u"いとう"_qs}
            << QStringList{u""_qs, u""_qs, u""_qs}
            << QStringList{u"いとう"_qs, u"カトウ"_qs, u"やまだ"_qs};
        // 山田 sorts under やまだ and うえの sorts as itself, so う comes before や.
        QTest::newRow("mixed") << QStringList{u"山田"_qs, u"うえの"_qs}
                               << QStringList{u"やまだ"_qs, u""_qs}
                               << QStringList{u"うえの"_qs, u"山田"_qs};
    }
    void gojuonOrder() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, readings);
        QFETCH(QStringList, expected);
        m6::learners::LearnerInfos infos;
        // Only names with a non-empty reading are inserted, each with an empty sourcedId, so the
        // fallback case is a name that is absent from the map.
        for (int i = 0; i < names.size(); ++i)
            if (!readings.at(i).isEmpty())
                infos.insert(names.at(i), {readings.at(i), QString()});
        QCOMPARE(m6::learners::sorted_gojuon(names, infos), expected);
    }

    // Writes two learners and reads them back. Then it checks that a symbolic link standing where
    // the readings file should be gives an empty result.
    void readingsFileRoundTripAndNoLink() {
        QTemporaryDir folder;
        m6::learners::LearnerInfos infos;
        // 𠮷 lies outside the basic plane, so this entry checks that a surrogate pair survives the
        // trip through the file.
        infos.insert(u"𠮷田はな"_qs, {u"よしだはな"_qs, u"s-001"_qs});
        infos.insert(u"青木"_qs, {u"あおき"_qs, QString()});
        QCOMPARE(m6::learners::write_learner_infos(folder.path(), infos), m6::WholeFileError::None);
        const auto back = m6::learners::read_learner_infos(folder.path());
        QCOMPARE(back.size(), 2);
        QCOMPARE(back.value(u"𠮷田はな"_qs).reading, u"よしだはな"_qs);
        QCOMPARE(back.value(u"𠮷田はな"_qs).sourcedId, u"s-001"_qs);
        // A link planted in the file's place is never read.
        QTemporaryDir other;
        QVERIFY(m6::learners::write_learner_infos(other.path(), infos) == m6::WholeFileError::None);
        // The link target is a valid readings file written from the same infos. An empty read can
        // therefore come only from refusing the link, not from bad content.
        QFile::remove(QDir(folder.path()).filePath(m6::learners::kReadingsFile));
        QVERIFY(QFile::link(QDir(other.path()).filePath(m6::learners::kReadingsFile),
                            QDir(folder.path()).filePath(m6::learners::kReadingsFile)));
        QVERIFY(m6::learners::read_learner_infos(folder.path()).isEmpty());
    }

    // The class a learner was imported from is kept as a fourth field; a
    // line of three fields (written before classes were kept) still reads.
    void readingsKeepTheClass() {
        // Fields are separated by tabs: name, reading, sourcedId and an optional classId. The
        // full-width space inside each name is part of the name.
        const QString text = u"山田　太郎\tヤマダ　タロウ\tu-1\tclass-1\n"
                             u"あおい\tアオイ\tu-2\n"_qs;
        const LearnerInfos infos = parse_learner_infos(text);
        QCOMPARE(infos.value(u"山田　太郎"_qs).classId, u"class-1"_qs);
        QCOMPARE(infos.value(u"あおい"_qs).sourcedId, u"u-2"_qs);
        // A line with only three fields reads back with an empty classId.
        QCOMPARE(infos.value(u"あおい"_qs).classId, QString());
        // Written back, the same bytes (sorted by name).
        QCOMPARE(QString::fromUtf8(format_learner_infos(infos)),
                 u"あおい\tアオイ\tu-2\n山田　太郎\tヤマダ　タロウ\tu-1\tclass-1\n"_qs);
    }

    // The roster file has a count line with a space on each side, then one name per line, all
    // ending in CR LF. Reading it back gives the same names in the same order.
    void writesTheCountWithSpaces() {
        const QStringList names = {"はなこ", "Taro", "やまだ　たろう"};
        QVERIFY(write_roster_file(path("s6siyou.dat"), names));
        QCOMPARE(m6test::readBytes(path("s6siyou.dat")),
                 m6test::crlf({" 3 ", "はなこ", "Taro", "やまだ　たろう"}));
        const LoadedRoster back = read_roster_file(path("s6siyou.dat"));
        QCOMPARE(back.state, FileState::Ok);
        QCOMPARE(back.names, names);
        // An empty list still writes the count line " 0 ", and reading that file back gives no
        // names.
        QVERIFY(write_roster_file(path("s6siyou.dat"), {}));
        QCOMPARE(m6test::readBytes(path("s6siyou.dat")), QByteArray(" 0 \r\n"));
        QCOMPARE(read_roster_file(path("s6siyou.dat")).names, QStringList());
    }

    // The ok column says whether the state must be Ok (true) or Damaged. The names are what must
    // come back either way, so a damaged file still yields what could be read.
    void reading_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("names");
        // A bare count of 0 with no spaces is accepted.
        QTest::newRow("as it comes with the program")
            << QByteArray("0\r\n") << true << QStringList();
        QTest::newRow("names in file order")
            << m6test::crlf({" 2 ", "b", "a"}) << true << QStringList{"b", "a"};
        // The count limits the read: with a count of 1, the second name is ignored and the state
        // stays Ok.
        QTest::newRow("extra lines ignored")
            << m6test::crlf({" 1 ", "a", "b"}) << true << QStringList{"a"};
        // A count that is not a number marks the file Damaged, but every following line is still
        // returned as a name.
        QTest::newRow("count not a number")
            << m6test::crlf({"x", "a", "b"}) << false << QStringList{"a", "b"};
        // Fewer names than the count also marks the file Damaged, and the names that were found
        // are kept.
        QTest::newRow("fewer names than the count")
            << m6test::crlf({" 3 ", "a"}) << false << QStringList{"a"};
        // The undecodable byte becomes U+FFFD, the bytes after it still decode, and the file is
        // Damaged.
        QTest::newRow("not code page 932")
            << QByteArray(" 1 \r\n\xff\x82\xa0\r\n") << false << QStringList{"\uFFFDあ"};
    }
    void reading() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(QStringList, names);
        // Each row overwrites the same r.dat, so no row sees another row's file.
        m6test::writeBytes(path("r.dat"), bytes);
        const LoadedRoster r = read_roster_file(path("r.dat"));
        QCOMPARE(r.state, ok ? FileState::Ok : FileState::Damaged);
        QCOMPARE(r.names, names);
    }

    // No entry at all gives Missing, while a folder at the path gives Unreadable. Writing the
    // roster onto a folder returns false.
    void missingAndNotAFile() {
        QCOMPARE(read_roster_file(path("none.dat")).state, FileState::Missing);
        QVERIFY(QDir(dir.path()).mkpath("folder.dat"));
        QCOMPARE(read_roster_file(path("folder.dat")).state, FileState::Unreadable);
        QVERIFY(!write_roster_file(path("folder.dat"), {"a"}));
    }

    // create_personal_file returns New and writes the empty-book line " 0 \r\n" for a new learner.
    // It returns Kept and leaves the bytes alone when a file is already there. It returns Failed
    // when the path cannot be written.
    void personalFile() {
        const QString own = path("s6はなこ.dat");
        QCOMPARE(create_personal_file(own), Created::New);
        QCOMPARE(m6test::readBytes(own), QByteArray(" 0 \r\n"));
        // The results book reads it as an empty book.
        const auto book = m6::results::read_kekka_file(own);
        QCOMPARE(book.state, FileState::Ok);
        QVERIFY(book.records.isEmpty());
        // A book left from before is not wiped.
        const QByteArray old = m6test::bookBytes(m6test::sampleRecords(2));
        m6test::writeBytes(own, old);
        QCOMPARE(create_personal_file(own), Created::Kept);
        QCOMPARE(m6test::readBytes(own), old);
        // Nowhere to write it.
        QCOMPARE(create_personal_file(path("s6siyou-missing-folder/x.dat")), Created::Failed);
        QVERIFY(QDir(dir.path()).mkpath("s6dir.dat"));
        QCOMPARE(create_personal_file(path("s6dir.dat")), Created::Failed);
    }
};

M6_TEST_GUILESS_MAIN(TstRoster)
#include "tst_roster.moc"
