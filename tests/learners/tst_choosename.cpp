// The learner chooser's rules for the name chosen with "OK", without a
// window: the messages and forms below are the ones the pupil meets.

#include "learners/choosename.h"
#include "support/testmain.h"

#include <QTest>

using namespace m6::learners;

namespace {
const QString kTell = QStringLiteral("\r先生に知らせてください。");
const QString kRosterTitle = QStringLiteral("学習者の名簿");
const QString kChange = QStringLiteral("名前を変える。");
} // namespace

class TstChooseName : public QObject {
    Q_OBJECT
private slots:
    void choose_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QStringList>("roster");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<bool>("taken");

        const int chosen = int(NameChoice::Outcome::Chosen);
        const int nothing = int(NameChoice::Outcome::Nothing);
        const int refused = int(NameChoice::Outcome::Refused);
        const QStringList taro{"Taro", QStringLiteral("あ\uFF5Eい")};

        // From the roster: taken as it is written there.
        QTest::newRow("roster name") << "Taro" << false << taro << chosen << "Taro" << QString()
                                     << QString() << false << false;
        QTest::newRow("roster name kept as written")
            << QStringLiteral("あ\u301Cい") << false << QStringList{QStringLiteral("あ\u301Cい")}
            << chosen << QStringLiteral("あ\u301Cい") << QString() << QString() << false << false;
        QTest::newRow("no roster row") << QString() << false << taro << nothing << QString()
                                       << QString() << QString() << false << false;
        QTest::newRow("roster edited by hand: slash")
            << "a/b" << false << QStringList{"a/b"} << refused << QString()
            << QStringLiteral("名前に「/」は使えません。") + kTell << kRosterTitle << true << false;
        QTest::newRow("roster edited by hand: the shared book")
            << "seiseki" << false << QStringList{"seiseki"} << refused << QString()
            << QStringLiteral("その名前は使えません。ほかの名前にしてください。") + kTell
            << kRosterTitle << true << false;

        // Typed for a new learner.
        QTest::newRow("new name") << QStringLiteral("はなこ") << true << taro << chosen
                                  << QStringLiteral("はなこ") << QString() << QString() << false
                                  << false;
        QTest::newRow("new name in its read-back form")
            << QStringLiteral("1\u22122") << true << taro << chosen << QStringLiteral("1\uFF0D2")
            << QString() << QString() << false << false;
        QTest::newRow("empty box") << QString() << true << taro << nothing << QString() << QString()
                                   << QString() << false << false;
        QTest::newRow("on the roster")
            << "Taro" << true << taro << refused << QString()
            << QStringLiteral("同じ名前はだめです。") << kChange << false << true;
        QTest::newRow("on the roster once read back")
            << QStringLiteral("あ\u301Cい") << true << taro << refused << QString()
            << QStringLiteral("同じ名前はだめです。") << kChange << false << true;
        QTest::newRow("only blanks")
            << QStringLiteral("　 ") << true << taro << refused << QString()
            << QStringLiteral("名前を書いてください。") << kChange << true << false;
        QTest::newRow("leading blank")
            << QStringLiteral(" はなこ") << true << taro << refused << QString()
            << QStringLiteral("名前の始めと終わりに空白を入れないでください。") << kChange << true
            << false;
        QTest::newRow("too long") << QString(21, QChar(u'あ')) << true << taro << refused
                                  << QString()
                                  << QStringLiteral("名前は２０文字までにしてください。") << kChange
                                  << true << false;
        QTest::newRow("yen sign told as typed")
            << QStringLiteral("a\u00A5b") << true << taro << refused << QString()
            << QStringLiteral("名前に「\u00A5」は使えません。") << kChange << true << false;
        QTest::newRow("the roster's own name")
            << "SIYOU" << true << taro << refused << QString()
            << QStringLiteral("その名前は使えません。ほかの名前にしてください。") << kChange << true
            << false;
    }
    void choose() {
        QFETCH(QString, text);
        QFETCH(bool, typed);
        QFETCH(QStringList, roster);
        QFETCH(int, outcome);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(bool, warning);
        QFETCH(bool, taken);
        const NameChoice c =
            choose_name(text, typed ? NameSource::Typed : NameSource::Roster, roster);
        QCOMPARE(int(c.outcome), outcome);
        QCOMPARE(c.name, name);
        QCOMPARE(c.message, message);
        QCOMPARE(c.title, title);
        QCOMPARE(c.warning, warning);
        QCOMPARE(c.taken, taken);
    }
};

M6_TEST_GUILESS_MAIN(TstChooseName)
#include "tst_choosename.moc"
