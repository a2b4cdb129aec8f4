// The learner chooser: its three modes, adding, choosing and deleting
// learners with the files that go with them, and the names it refuses.

#include "drill/session.h"
#include "learners/frmmeibo.h"
#include "learners/frmsiyousya.h"
#include "learners/readings.h"
#include "learners/register.h"
#include "learners/roster.h"
#include "oneroster_util.h"
#include "results/kekkafile.h"
#include "results/register.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "support/results_util.h"
#include "support/screens.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using m6test::control;
using m6test::settle;

using m6::MsgResult;

class TstFrmsiyousya : public QObject {
    Q_OBJECT
    m6test::TestEnv env;
    std::unique_ptr<m6test::ScopedSeams> seams;
    // What the drills share: the score out of 100.
    m6::drill::Drills drills;

    m6test::TestSeams& s() { return **seams; }
    QString file(const QString& name) const { return QDir(env.dataDir()).filePath(name); }
    QString roster() const { return file(QStringLiteral("s6siyou.dat")); }
    QString own(const QString& name) const { return file(QStringLiteral("s6%1.dat").arg(name)); }
    QString shared() const { return file(QStringLiteral("s6seiseki.dat")); }

    // The roster and a personal book for each name, as the chooser leaves them.
    void learners(const QStringList& names) {
        m6test::writeBytes(
            roster(), m6test::crlf(QStringList{QStringLiteral(" %1 ").arg(names.size())} + names));
        for (const QString& n : names)
            m6test::writeBytes(own(n), m6test::bookBytes(m6test::sampleRecords(2)));
    }
    // Opened from the menu's "学習する人".
    QPointer<m6::Frmsiyousya> open() {
        m6::Navigator::instance().exec(m6::screens::frmsiyousya);
        auto* w = qobject_cast<m6::Frmsiyousya*>(s().modals.last().data());
        if (w == nullptr)
            qFatal("no chooser");
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("chooser not active");
        return w;
    }
    static QStringList listed(QWidget* w) {
        auto* list = control<QListWidget>(w, "List1");
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Chooses "新しい学習者", types the name and presses 決定.
    void addNew(QWidget* w, const QString& name) {
        QTest::mouseClick(control<QPushButton>(w, "Option3"), Qt::LeftButton);
        // Put in whole, as a paste would: some characters cannot be typed.
        control<QLineEdit>(w, "Text1")->setText(name);
        QTest::mouseClick(control<QPushButton>(w, "Command2"), Qt::LeftButton);
    }

private slots:
    void init() {
        env.reset();
        seams = std::make_unique<m6test::ScopedSeams>();
        m6::register_learners();
        m6::register_results(drills);
        m6test::writeBytes(shared(), m6test::bookBytes(m6test::sampleRecords(3)));
        PASS::seiseki_siyou = true;
    }
    void cleanup() {
        m6test::close_all_windows();
        seams.reset();
    }

    void emptyRoster_data() {
        QTest::addColumn<bool>("missing");
        QTest::newRow("count 0") << false;
        QTest::newRow("no roster file yet") << true;
    }
    void emptyRoster() {
        QFETCH(bool, missing);
        if (!missing)
            m6test::writeBytes(roster(), " 0 \r\n");
        PASS::namae = QStringLiteral("まえのひと");
        PASS::kojin = true;
        auto w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("学習者を決めよう"));
        QVERIFY(control<QPushButton>(w, "Option1")->isChecked());
        QVERIFY(!control<QPushButton>(w, "Option2")->isVisible());
        QVERIFY(control<QPushButton>(w, "Option3")->isVisible());
        QVERIFY(!control<QPushButton>(w, "cmddel")->isVisible());
        QVERIFY(!control<QAction>(w, "mnuallclear")->isEnabled());
        QVERIFY(!control<QListWidget>(w, "List1")->isVisible());
        QVERIFY(!control<QLineEdit>(w, "Text1")->isVisible());
        QVERIFY(control<QPushButton>(w, "Command2")->isEnabled());
        QCOMPARE(w->sentaku(), qint16(0));
        QCOMPARE(PASS::namae, QString());
        QCOMPARE(PASS::kojin, false);
        QCOMPARE(control<QPushButton>(w, "Option1")->geometry(), QRect(16, 8, 137, 33));
        QCOMPARE(control<QPushButton>(w, "Command2")->geometry(), QRect(264, 104, 153, 105));
        // Everyone together: 決定 closes with no name.
        QTest::mouseClick(control<QPushButton>(w, "Command2"), Qt::LeftButton);
        settle();
        QVERIFY(w.isNull());
        QCOMPARE(PASS::namae, QString());
        QCOMPARE(PASS::kojin, false);
        QCOMPARE(QFileInfo::exists(roster()), !missing);
    }

    void rosterOpensOnTheFirstName() {
        learners({"はなこ", "Taro", "じろう"});
        auto w = open();
        QVERIFY(control<QPushButton>(w, "Option2")->isChecked());
        QVERIFY(control<QListWidget>(w, "List1")->isVisible());
        QCOMPARE(listed(w), QStringList({"はなこ", "Taro", "じろう"}));
        QCOMPARE(control<QListWidget>(w, "List1")->currentRow(), 0);
        QVERIFY(control<QPushButton>(w, "cmddel")->isEnabled());
        QVERIFY(control<QAction>(w, "mnuallclear")->isEnabled());
        QCOMPARE(w->sentaku(), qint16(1));
        QCOMPARE(PASS::kojin, true);
        QCOMPARE(PASS::namae, QString()); // nobody until 決定
    }

    void choosing() {
        learners({"はなこ", "Taro"});
        auto w = open();
        control<QListWidget>(w, "List1")->setCurrentRow(1);
        control<QAction>(w, "mnugakusyu")->trigger(); // "学習をする" is 決定 too
        settle();
        QVERIFY(w.isNull());
        QCOMPARE(PASS::namae, QStringLiteral("Taro"));
        QCOMPARE(PASS::kojin, true);
        // The next finished drill goes to that learner's own book.
        PASS::kaisi = true;
        PASS::naiyou = QStringLiteral("11.比を簡単にする。");
        PASS::seikaisu = 6;
        const QByteArray before = m6test::readBytes(shared());
        m6::Navigator::instance().create(m6::screens::frmkekka);
        QCOMPARE(m6::results::read_kekka_file(own("Taro")).records.size(), 3);
        QCOMPARE(m6test::readBytes(shared()), before);

        // Opening again forgets the choice; "みんなで学習する" goes back to
        // the shared book.
        m6test::close_all_windows();
        w = open();
        QCOMPARE(PASS::namae, QString());
        QTest::mouseClick(control<QPushButton>(w, "Option1"), Qt::LeftButton);
        QVERIFY(!control<QListWidget>(w, "List1")->isVisible());
        QVERIFY(!control<QPushButton>(w, "cmddel")->isEnabled());
        QTest::mouseClick(control<QPushButton>(w, "Command2"), Qt::LeftButton);
        QCOMPARE(PASS::kojin, false);
        QCOMPARE(PASS::namae, QString());
    }

    void closeBoxForgets() {
        learners({"はなこ"});
        PASS::namae = QStringLiteral("はなこ");
        PASS::kojin = true;
        auto w = open();
        QCOMPARE(PASS::kojin, true); // "学習者をえらぶ" is chosen
        QVERIFY(w->close());
        QCOMPARE(PASS::kojin, false);
        QCOMPARE(PASS::namae, QString());
    }

    void addingALearner() {
        learners({"Taro"});
        const QByteArray sharedBefore = m6test::readBytes(shared());
        auto w = open();
        QTest::mouseClick(control<QPushButton>(w, "Option3"), Qt::LeftButton);
        auto* text = control<QLineEdit>(w, "Text1");
        QVERIFY(text->isVisible());
        QVERIFY(text->hasFocus());
        QVERIFY(!control<QPushButton>(w, "Command2")->isEnabled());
        QVERIFY(!control<QPushButton>(w, "cmddel")->isEnabled());
        QCOMPARE(w->sentaku(), qint16(2));
        m6test::typeText(text, QStringLiteral("はなこ"));
        QVERIFY(control<QPushButton>(w, "Command2")->isEnabled());
        QTest::mouseClick(control<QPushButton>(w, "Command2"), Qt::LeftButton);
        settle();
        QVERIFY(w.isNull());
        QCOMPARE(m6test::readBytes(own("はなこ")), QByteArray(" 0 \r\n"));
        QCOMPARE(m6test::readBytes(roster()), m6test::crlf({" 2 ", "Taro", "はなこ"}));
        QCOMPARE(PASS::namae, QStringLiteral("はなこ"));
        QCOMPARE(PASS::kojin, true);
        QCOMPARE(m6test::readBytes(shared()), sharedBefore);
        QCOMPARE(s().messages.size(), 0);
    }

    void caseAndWidthMakeADifferentName() {
        learners({"Taro"});
        for (const QString& name : {QStringLiteral("taro"), QStringLiteral("Ｔａｒｏ")}) {
            auto w = open();
            addNew(w, name);
            settle();
            QVERIFY(w.isNull());
            QCOMPARE(PASS::namae, name);
            QVERIFY(QFileInfo::exists(own(name)));
        }
        QCOMPARE(m6test::readBytes(roster()), m6test::crlf({" 3 ", "Taro", "taro", "Ｔａｒｏ"}));
    }

    void sameNameIsRefused() {
        learners({"Taro", "はなこ"});
        const QStringList filesBefore = m6test::filesIn(env.dataDir());
        const QByteArray rosterBefore = m6test::readBytes(roster());
        auto w = open();
        addNew(w, QStringLiteral("はなこ"));
        QCOMPARE(s().messages.size(), 1);
        QCOMPARE(s().lastMessage(), QStringLiteral("同じ名前はだめです。"));
        QCOMPARE(s().messages.last().title, QStringLiteral("名前を変える。"));
        QVERIFY(w);
        QCOMPARE(control<QLineEdit>(w, "Text1")->text(), QString());
        QVERIFY(!control<QPushButton>(w, "Command2")->isEnabled());
        QCOMPARE(PASS::namae, QString());
        QCOMPARE(m6test::filesIn(env.dataDir()), filesBefore);
        QCOMPARE(m6test::readBytes(roster()), rosterBefore);
    }

    void unsafeNamesAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("only spaces") << "   ";
        QTest::newRow("leading space") << " はなこ";
        QTest::newRow("trailing ideographic space") << "はなこ　";
        QTest::newRow("too long") << QString(21, QChar(u'あ'));
        QTest::newRow("parent folder") << "../x";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("colon") << "a:b";
        QTest::newRow("star") << "a*b";
        QTest::newRow("question mark") << "a?b";
        QTest::newRow("angle brackets") << "<a>";
        QTest::newRow("bar") << "a|b";
        QTest::newRow("comma") << "a,b";
        QTest::newRow("double quote") << "a\"b";
        QTest::newRow("control character") << "a\tb";
        QTest::newRow("not in code page 932") << "は😀";
        QTest::newRow("yen sign, written as a backslash") << "a\u00A5b";
        QTest::newRow("the shared book") << "seiseki";
        QTest::newRow("the roster") << "SIYOU";
    }
    void unsafeNamesAreRefused() {
        QFETCH(QString, name);
        learners({"Taro"});
        const QStringList filesBefore = m6test::filesIn(env.dataDir());
        const QByteArray rosterBefore = m6test::readBytes(roster());
        const QByteArray sharedBefore = m6test::readBytes(shared());
        auto w = open();
        addNew(w, name);
        settle();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(s().messages.size(), 1);
        QCOMPARE(s().messages.last().title, QStringLiteral("名前を変える。"));
        QCOMPARE(s().lastMessage(), *m6::results::name_problem(name));
        QCOMPARE(PASS::namae, QString());
        QCOMPARE(m6test::filesIn(env.dataDir()), filesBefore);
        QCOMPARE(m6test::readBytes(roster()), rosterBefore);
        QCOMPARE(m6test::readBytes(shared()), sharedBefore);
        // Nothing beside the data folder either.
        QVERIFY(!QFileInfo::exists(QDir(env.dataDir()).filePath(QStringLiteral("../x.dat"))));
        // The pupil mends it and goes on.
        addNew(w, QStringLiteral("はなこ"));
        settle();
        QVERIFY(w.isNull());
        QCOMPARE(PASS::namae, QStringLiteral("はなこ"));
    }

    // Characters that code page 932 writes as a look-alike: the learner is
    // known by the look-alike from the start, so the roster read back after a
    // restart, the learner's book and the deletions all agree.
    void namesTakeTheFormTheyReadBackIn_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("wave dash") << QStringLiteral("あ\u301Cい") << QStringLiteral("あ\uFF5Eい");
        QTest::newRow("minus sign") << QStringLiteral("1\u22122") << QStringLiteral("1\uFF0D2");
        QTest::newRow("em dash") << QStringLiteral("a\u2014b") << QStringLiteral("a\u2015b");
        QTest::newRow("double bar") << QStringLiteral("a\u2016b") << QStringLiteral("a\u2225b");
        QTest::newRow("overline") << QStringLiteral("a\u203Eb") << QStringLiteral("a~b");
        QTest::newRow("cent") << QStringLiteral("a\u00A2") << QStringLiteral("a\uFFE0");
        QTest::newRow("pound") << QStringLiteral("a\u00A3") << QStringLiteral("a\uFFE1");
        QTest::newRow("not sign") << QStringLiteral("a\u00AC") << QStringLiteral("a\uFFE2");
        QTest::newRow("unchanged") << QStringLiteral("はなこ") << QStringLiteral("はなこ");
    }
    void namesTakeTheFormTheyReadBackIn() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        learners({"Taro"});
        auto w = open();
        addNew(w, typed);
        settle();
        QVERIFY(w.isNull());
        QCOMPARE(s().messages.size(), 0);
        QCOMPARE(PASS::namae, kept);
        QCOMPARE(m6::learners::read_roster_file(roster()).names, QStringList({"Taro", kept}));
        QVERIFY(QFileInfo::exists(own(kept)));
        QCOMPARE(m6test::filesIn(env.dataDir()).size(), 4);

        // After a restart the same learner is chosen and finds the same book.
        w = open();
        QCOMPARE(listed(w), QStringList({"Taro", kept}));
        control<QListWidget>(w, "List1")->setCurrentRow(1);
        QTest::mouseClick(control<QPushButton>(w, "Command2"), Qt::LeftButton);
        settle();
        QCOMPARE(PASS::namae, kept);
        const auto book = m6::results::current_file_name(PASS::kojin, PASS::namae);
        QVERIFY(book);
        QVERIFY(QFileInfo::exists(file(*book)));

        // The same name typed again is the same learner.
        w = open();
        addNew(w, typed);
        QCOMPARE(s().lastMessage(), QStringLiteral("同じ名前はだめです。"));

        // Deleting everyone leaves no book behind.
        control<QAction>(w, "mnuallclear")->trigger();
        QCOMPARE(m6test::filesIn(env.dataDir()), QStringList({"s6seiseki.dat", "s6siyou.dat"}));
    }

    // Enter is "決定" wherever the focus is, but for a push button that is not
    // an option button; it never changes the option.
    void enterDecides_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("みんなで学習する") << "Option1";
        QTest::newRow("学習者をえらぶ") << "Option2";
        QTest::newRow("新しい学習者") << "Option3";
        QTest::newRow("the list") << "List1";
        QTest::newRow("決定") << "Command2";
    }
    void enterDecides() {
        QFETCH(QString, focus);
        learners({"a", "b"});
        auto w = open();
        QVERIFY(control<QPushButton>(w, "Option2")->isChecked());
        control<QWidget>(w, focus)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        QVERIFY(w.isNull());
        QCOMPARE(PASS::namae, QStringLiteral("a"));
        QCOMPARE(PASS::kojin, true);
    }
    void enterOnTheDeleteButtonDeletes() {
        learners({"a", "b"});
        auto w = open();
        control<QWidget>(w, "cmddel")->setFocus();
        s().answers.enqueue(MsgResult::No);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(s().lastMessage(), QStringLiteral("消していいですか。"));
        QVERIFY(w);
        QVERIFY(control<QPushButton>(w, "Option2")->isChecked());
    }

    // Back from "みんなで学習する" to "学習者をえらぶ": the first name is
    // selected as by the selection handler, so it can be deleted again.
    void backToChoosingEnablesDeleting() {
        learners({"a", "b"});
        auto w = open();
        auto* del = control<QPushButton>(w, "cmddel");
        QVERIFY(del->isEnabled());
        QTest::mouseClick(control<QPushButton>(w, "Option1"), Qt::LeftButton);
        QVERIFY(!del->isEnabled());
        QTest::mouseClick(control<QPushButton>(w, "Option2"), Qt::LeftButton);
        QCOMPARE(control<QListWidget>(w, "List1")->currentRow(), 0);
        QVERIFY(del->isEnabled());
        QVERIFY(control<QAction>(w, "mnugakusyu")->isEnabled());
    }

    // The focused option button does not look like the chosen one.
    void focusDoesNotLookChosen() {
        learners({"a"});
        auto w = open();
        auto* chosen = control<QPushButton>(w, "Option2");
        auto* focused = control<QPushButton>(w, "Option1");
        focused->setFocus();
        QVERIFY(focused->hasFocus() && !focused->isChecked() && chosen->isChecked());
        // The left edge, half way down: the frame of each.
        auto edge = [](QPushButton* b) {
            return b->grab().toImage().pixelColor(0, b->height() / 2);
        };
        const QColor f = edge(focused);
        const QColor c = edge(chosen);
        QVERIFY2(f.blue() - std::max(f.red(), f.green()) > 100, qPrintable(f.name()));
        QVERIFY2(std::abs(c.blue() - c.red()) < 30, qPrintable(c.name()));
    }

    void emptyNewNameStaysOpenQuietly() {
        auto w = open();
        QTest::mouseClick(control<QPushButton>(w, "Option3"), Qt::LeftButton);
        control<QAction>(w, "mnugakusyu")->trigger();
        m6test::typeText(control<QLineEdit>(w, "Text1"), QStringLiteral("a"));
        control<QLineEdit>(w, "Text1")->clear();
        QTest::mouseClick(control<QPushButton>(w, "Command2"), Qt::LeftButton);
        QVERIFY(w);
        QCOMPARE(s().messages.size(), 0);
        QVERIFY(!QFileInfo::exists(roster()));
    }

    void oddButHarmlessNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("CON") << "CON";
        QTest::newRow("nul.txt") << "nul.txt";
        QTest::newRow("dots") << "..";
        QTest::newRow("twenty characters") << QString(20, QChar(u'あ'));
        QTest::newRow("space inside") << "やまだ　はなこ";
    }
    void oddButHarmlessNames() {
        QFETCH(QString, name);
        auto w = open();
        addNew(w, name);
        settle();
        QVERIFY(w.isNull());
        QCOMPARE(s().messages.size(), 0);
        QStringList expected = {QStringLiteral("s6") + name + QStringLiteral(".dat"),
                                QStringLiteral("s6seiseki.dat"), QStringLiteral("s6siyou.dat")};
        QStringList files = m6test::filesIn(env.dataDir());
        expected.sort();
        files.sort();
        QCOMPARE(files, expected);
        QCOMPARE(m6::learners::read_roster_file(roster()).names, QStringList{name});
    }

    void deletingOne() {
        learners({"a", "b", "c"});
        const QByteArray sharedBefore = m6test::readBytes(shared());
        auto w = open();
        control<QListWidget>(w, "List1")->setCurrentRow(1);
        s().answers.enqueue(MsgResult::No);
        QTest::mouseClick(control<QPushButton>(w, "cmddel"), Qt::LeftButton);
        QCOMPARE(s().lastMessage(), QStringLiteral("消していいですか。"));
        QCOMPARE(s().messages.last().title, QStringLiteral("学習者の削除"));
        QCOMPARE(s().messages.last().buttons, m6::MsgButtons::YesNo);
        QVERIFY(QFileInfo::exists(own("b")));
        QCOMPARE(listed(w), QStringList({"a", "b", "c"}));

        s().answers.enqueue(MsgResult::Yes);
        QTest::mouseClick(control<QPushButton>(w, "cmddel"), Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(own("b")));
        QVERIFY(QFileInfo::exists(own("a")));
        QVERIFY(QFileInfo::exists(own("c")));
        QCOMPARE(listed(w), QStringList({"a", "c"}));
        QCOMPARE(control<QListWidget>(w, "List1")->currentRow(), 1); // the last name
        QCOMPARE(m6test::readBytes(roster()), m6test::crlf({" 2 ", "a", "c"}));
        QCOMPARE(m6test::readBytes(shared()), sharedBefore);
    }

    void deletingTheOnlyLearner() {
        learners({"a"});
        auto w = open();
        QTest::mouseClick(control<QPushButton>(w, "cmddel"), Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(own("a")));
        QCOMPARE(m6test::readBytes(roster()), QByteArray(" 0 \r\n"));
        QVERIFY(!control<QListWidget>(w, "List1")->isVisible());
        QVERIFY(!control<QPushButton>(w, "Option2")->isVisible());
        QVERIFY(control<QPushButton>(w, "Option1")->isChecked());
        QCOMPARE(w->sentaku(), qint16(0));
        QCOMPARE(PASS::kojin, false);
    }

    void deletingALearnerWithoutAFile() {
        learners({"a", "b"});
        QFile::remove(own("a"));
        auto w = open();
        QTest::mouseClick(control<QPushButton>(w, "cmddel"), Qt::LeftButton);
        QCOMPARE(listed(w), QStringList{"b"});
        QCOMPARE(s().messages.size(), 1); // only the question
    }

    void deletingAll() {
        learners({"a", "b", "c"});
        const QByteArray sharedBefore = m6test::readBytes(shared());
        auto w = open();
        auto* all = control<QAction>(w, "mnuallclear");
        QCOMPARE(all->text(), QStringLiteral("学習者をすべて消す"));
        s().answers.enqueue(MsgResult::No);
        all->trigger();
        QCOMPARE(s().lastMessage(), QStringLiteral("消していいですか。"));
        QCOMPARE(s().messages.last().title, QStringLiteral("学習者をすべて削除"));
        QCOMPARE(listed(w).size(), 3);
        QVERIFY(QFileInfo::exists(own("c")));

        s().answers.enqueue(MsgResult::Yes);
        all->trigger();
        QCOMPARE(m6test::filesIn(env.dataDir()), QStringList({"s6seiseki.dat", "s6siyou.dat"}));
        QCOMPARE(m6test::readBytes(roster()), QByteArray(" 0 \r\n"));
        QCOMPARE(m6test::readBytes(shared()), sharedBefore);
        QVERIFY(!control<QListWidget>(w, "List1")->isVisible());
        QVERIFY(control<QPushButton>(w, "Option1")->isChecked());
        QVERIFY(!control<QPushButton>(w, "Option2")->isVisible());
        QVERIFY(!all->isEnabled());
    }

    void deletingAllKeepsWhoseFileWillNotGo() {
        learners({"a", "b"});
        QFile::remove(own("b"));
        QVERIFY(QDir().mkpath(own("b"))); // a folder where b's book should be
        auto w = open();
        control<QAction>(w, "mnuallclear")->trigger();
        QVERIFY(!QFileInfo::exists(own("a")));
        QVERIFY(QFileInfo(own("b")).isDir());
        QCOMPARE(listed(w), QStringList{"b"});
        QCOMPARE(m6test::readBytes(roster()), m6test::crlf({" 1 ", "b"}));
        QVERIFY(s().lastMessage().contains(QStringLiteral("先生")));
    }

    void handEditedRosterCannotReachOutside() {
        // A data folder one level down, so "outside" is still ours to look at.
        const QString data = file(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(data + QStringLiteral("/s6")));
        m6::paths::setDataDir(data);
        const QString victim = file(QStringLiteral("victim.dat"));
        m6test::writeBytes(victim, "keep me");
        m6test::writeBytes(data + QStringLiteral("/s6siyou.dat"),
                           m6test::crlf({" 2 ", "/../../victim", "はなこ"}));
        auto w = open();
        QCOMPARE(listed(w), QStringList({"/../../victim", "はなこ"}));
        // Choosing it is refused...
        QTest::mouseClick(control<QPushButton>(w, "Command2"), Qt::LeftButton);
        QVERIFY(w);
        QCOMPARE(PASS::namae, QString());
        QCOMPARE(s().messages.size(), 1);
        // ...and deleting it takes it off the roster and touches no file.
        control<QListWidget>(w, "List1")->setCurrentRow(0);
        QTest::mouseClick(control<QPushButton>(w, "cmddel"), Qt::LeftButton);
        QCOMPARE(listed(w), QStringList{"はなこ"});
        QCOMPARE(m6test::readBytes(victim), QByteArray("keep me"));
        control<QListWidget>(w, "List1")->setCurrentRow(0);
        s().answers.enqueue(MsgResult::Yes);
        control<QAction>(w, "mnuallclear")->trigger();
        QCOMPARE(m6test::readBytes(victim), QByteArray("keep me"));
    }

    void damagedRosterIsKeptBeside() {
        const QByteArray damaged = m6test::crlf({"みんな", "はなこ"});
        m6test::writeBytes(roster(), damaged);
        auto w = open();
        QCOMPARE(s().messages.size(), 1);
        QVERIFY(s().lastMessage().contains(QStringLiteral("こわれていました")));
        QCOMPARE(m6test::readBytes(roster() + QStringLiteral(".damaged-20261212-100000")), damaged);
        QCOMPARE(listed(w), QStringList{"はなこ"});
        addNew(w, QStringLiteral("じろう"));
        QCOMPARE(m6test::readBytes(roster()), m6test::crlf({" 2 ", "はなこ", "じろう"}));
    }

    void unreadableRosterIsLeftAlone() {
        QVERIFY(QDir().mkpath(roster())); // a folder where the roster should be
        auto w = open();
        QCOMPARE(s().messages.size(), 1);
        QVERIFY(s().lastMessage().contains(QStringLiteral("読むことができません")));
        addNew(w, QStringLiteral("じろう"));
        QVERIFY(w);
        QCOMPARE(s().messages.size(), 2);
        QVERIFY(!QFileInfo::exists(own("じろう")));
        QVERIFY(QFileInfo(roster()).isDir());
        QCOMPARE(PASS::namae, QString());
    }

    void failedWritesLeaveNothingHalfDone() {
        auto w = open();
        // The roster becomes unwritable after the chooser read it: the new
        // learner's book is taken back and nobody is added.
        QVERIFY(QDir().mkpath(roster()));
        addNew(w, QStringLiteral("じろう"));
        QVERIFY(w);
        QCOMPARE(s().messages.size(), 1);
        QVERIFY(s().lastMessage().contains(QStringLiteral("書きこむことができませんでした")));
        QVERIFY(!QFileInfo::exists(own("じろう")));
        QCOMPARE(PASS::namae, QString());
        QCOMPARE(listed(w), QStringList());

        // A data folder that is a file: nothing can be made in it.
        const QString notAFolder = file(QStringLiteral("plain-file"));
        m6test::writeBytes(notAFolder, "x");
        m6::paths::setDataDir(notAFolder);
        addNew(w, QStringLiteral("さぶろう"));
        QVERIFY(w);
        QCOMPARE(s().messages.size(), 2);
        QVERIFY(s().lastMessage().contains(QStringLiteral("書きこむことができませんでした")));
        QCOMPARE(m6test::readBytes(notAFolder), QByteArray("x"));
        QCOMPARE(PASS::namae, QString());

        // A file of the new learner's name that is not a plain file.
        m6::paths::setDataDir(env.dataDir());
        QDir().rmdir(roster());
        QVERIFY(QDir().mkpath(own("しろう")));
        addNew(w, QStringLiteral("しろう"));
        QVERIFY(w);
        QCOMPARE(s().messages.size(), 3);
        QVERIFY(s().lastMessage().contains(QStringLiteral("作ることができませんでした")));
        QVERIFY(!QFileInfo::exists(roster()));
    }

    // Two programs on one data folder, each with the chooser open: both
    // learners end on the roster.
    void twoChoosersAddDifferentLearners() {
        learners({QStringLiteral("はなこ")});
        auto a = open();
        auto b = open();
        QVERIFY(a != b);
        addNew(a, QStringLiteral("じろう"));
        QVERIFY(a.isNull() || !a->isVisible());
        addNew(b, QStringLiteral("さぶろう"));
        QVERIFY(b.isNull() || !b->isVisible());
        QCOMPARE(m6::learners::read_roster_file(roster()).names,
                 QStringList({"はなこ", "じろう", "さぶろう"}));
        QVERIFY(QFileInfo::exists(own("じろう")));
        QVERIFY(QFileInfo::exists(own("さぶろう")));
        QCOMPARE(s().messages.size(), 0);

        // One deletes a learner while the other, opened before, adds one.
        auto c = open();
        auto d = open();
        control<QListWidget>(c, "List1")->setCurrentRow(0);
        s().answers.enqueue(MsgResult::Yes);
        QTest::mouseClick(control<QPushButton>(c, "cmddel"), Qt::LeftButton);
        QCOMPARE(listed(c), QStringList({"じろう", "さぶろう"}));
        addNew(d, QStringLiteral("しろう"));
        QCOMPARE(m6::learners::read_roster_file(roster()).names,
                 QStringList({"じろう", "さぶろう", "しろう"}));
        QVERIFY(!QFileInfo::exists(own("はなこ")));
        // The same name added by the other meanwhile is refused.
        auto e = open();
        auto f = open();
        addNew(e, QStringLiteral("ごろう"));
        addNew(f, QStringLiteral("ごろう"));
        QVERIFY(f && f->isVisible());
        QCOMPARE(s().lastMessage(), QStringLiteral("同じ名前はだめです。"));
        QCOMPARE(m6::learners::read_roster_file(roster()).names.count(QStringLiteral("ごろう")), 1);
        QCOMPARE(listed(f).count(QStringLiteral("ごろう")), 1);
    }

    void plantedLinksAreLeftAlone() {
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("target"));
        m6test::writeBytes(target, "keep me");
        // The roster is a link: nobody is added, nothing outside changes.
        QVERIFY(QFile::link(target, roster()));
        auto w = open();
        QCOMPARE(s().messages.size(), 1);
        QVERIFY(s().lastMessage().contains(QStringLiteral("読むことができません")));
        addNew(w, QStringLiteral("じろう"));
        QVERIFY(w);
        QCOMPARE(s().messages.size(), 2);
        QCOMPARE(m6test::readBytes(target), QByteArray("keep me"));
        QVERIFY(!QFileInfo::exists(own("じろう")));
        m6test::close_all_windows();

        // A learner's own book is a link: deleting the learner leaves it.
        QVERIFY(QFile::remove(roster()));
        m6test::writeBytes(roster(), m6test::crlf({" 1 ", "はなこ"}));
        QVERIFY(QFile::link(target, own("はなこ")));
        w = open();
        s().answers.enqueue(MsgResult::Yes);
        QTest::mouseClick(control<QPushButton>(w, "cmddel"), Qt::LeftButton);
        QVERIFY(s().lastMessage().contains(QStringLiteral("消すことができませんでした")));
        QCOMPARE(listed(w), QStringList{"はなこ"});
        QCOMPARE(m6test::readBytes(target), QByteArray("keep me"));
        QVERIFY(QFileInfo(own("はなこ")).isSymLink());
    }

    // The teacher's "名簿を読みこむ…": the class chosen, a preview of who
    // will be added, then the learners in 五十音順 of their readings with the
    // ones typed in before.
    void importFromAClassList_data() {
        QTest::addColumn<bool>("zip");
        QTest::newRow("zip") << true;
        QTest::newRow("folder, by its manifest") << false;
    }
    void importFromAClassList() {
        QFETCH(bool, zip);
        learners({QStringLiteral("わたなべ"), QStringLiteral("あおい")});
        QTemporaryDir pkg;
        QString chosen;
        if (zip) {
            chosen = QDir(pkg.path()).filePath(QStringLiteral("school.zip"));
            QVERIFY(m6test::writeZip(chosen, m6test::samplePackage()));
        } else {
            QVERIFY(m6test::writeFolder(pkg.path(), m6test::samplePackage()));
            chosen = QDir(pkg.path()).filePath(QStringLiteral("manifest.csv"));
        }
        auto w = open();
        auto* menu = control<QAction>(w, "mnumeibo");
        QCOMPARE(menu->text(), QStringLiteral("名簿を読みこむ…"));
        s().chosenPaths.enqueue(chosen);
        menu->trigger();
        auto* d = qobject_cast<m6::Frmmeibo*>(s().modals.last().data());
        QVERIFY(d != nullptr);
        auto* classes = control<QComboBox>(d, "cbokurasu");
        QCOMPARE(classes->count(), 2);
        QCOMPARE(classes->itemText(0), QStringLiteral("6年1組（2人）"));
        QCOMPARE(classes->itemText(1), QStringLiteral("6年2組（1人）"));
        const auto previewed = [&] {
            auto* list = control<QListWidget>(d, "lstkuwawaru");
            QStringList out;
            for (int i = 0; i < list->count(); ++i)
                out << list->item(i)->text();
            return out;
        };
        QCOMPARE(previewed(), (QStringList{QStringLiteral("山田　太郎（ヤマダ　タロウ）"),
                                           QStringLiteral("ヨシダ　ハナ　※名前の字が使えないので"
                                                          "読みで加えます")}));
        classes->setCurrentIndex(1);
        QCOMPARE(previewed(), QStringList{QStringLiteral("井上　次郎（イノウエ　ジロウ）")});
        classes->setCurrentIndex(0);
        // Nothing is written before the teacher says so.
        QCOMPARE(m6::learners::read_roster_file(roster()).names.size(), 2);

        QTest::mouseClick(control<QPushButton>(d, "cmdyomikomu"), Qt::LeftButton);
        settle();
        QVERIFY(s().lastMessage().startsWith(QStringLiteral("2人を学習者に加えました。")));
        QVERIFY(s().lastMessage().contains(QStringLiteral("ヨシダ　ハナ は、名前の字が使えない")));
        QCOMPARE(m6::learners::read_roster_file(roster()).names,
                 (QStringList{QStringLiteral("わたなべ"), QStringLiteral("あおい"),
                              QStringLiteral("山田　太郎"), QStringLiteral("ヨシダ　ハナ")}));
        // By reading: あおい, ヤマダ, ヨシダ, わたなべ.
        QCOMPARE(listed(w),
                 (QStringList{QStringLiteral("あおい"), QStringLiteral("山田　太郎"),
                              QStringLiteral("ヨシダ　ハナ"), QStringLiteral("わたなべ")}));
        // The row chosen is the learner shown in it.
        control<QListWidget>(w, "List1")->setCurrentRow(1);
        QTest::mouseClick(control<QPushButton>(w, "Command2"), Qt::LeftButton);
        settle();
        QCOMPARE(PASS::namae, QStringLiteral("山田　太郎"));
        QVERIFY(QFileInfo::exists(own(QStringLiteral("山田　太郎"))));
    }

    // An empty roster gains the list and the delete button once a class is in.
    void importIntoAnEmptyRoster() {
        QTemporaryDir pkg;
        const QString zip = QDir(pkg.path()).filePath(QStringLiteral("school.zip"));
        QVERIFY(m6test::writeZip(zip, m6test::samplePackage()));
        auto w = open();
        QVERIFY(!control<QPushButton>(w, "Option2")->isVisible());
        s().chosenPaths.enqueue(zip);
        control<QAction>(w, "mnumeibo")->trigger();
        auto* d = qobject_cast<m6::Frmmeibo*>(s().modals.last().data());
        QVERIFY(d != nullptr);
        control<QComboBox>(d, "cbokurasu")->setCurrentIndex(1);
        QTest::mouseClick(control<QPushButton>(d, "cmdyomikomu"), Qt::LeftButton);
        settle();
        QCOMPARE(listed(w), QStringList{QStringLiteral("井上　次郎")});
        QVERIFY(control<QPushButton>(w, "Option2")->isVisible());
        QVERIFY(control<QPushButton>(w, "Option2")->isChecked());
        QVERIFY(control<QPushButton>(w, "cmddel")->isVisible());
        QVERIFY(control<QAction>(w, "mnuallclear")->isEnabled());
    }

    // A broken class list, a cancelled choice or "やめる" change nothing.
    void importThatChangesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("told"); // a part of the message, "" for none
        QTest::newRow("column missing") << "broken"
                                        << "users.csv 1行目";
        QTest::newRow("file choice cancelled") << "cancel"
                                               << "";
        QTest::newRow("やめる") << "stop"
                                << "";
    }
    void importThatChangesNothing() {
        QFETCH(QString, how);
        QFETCH(QString, told);
        learners({QStringLiteral("あおい")});
        QTemporaryDir pkg;
        const QString zip = QDir(pkg.path()).filePath(QStringLiteral("school.zip"));
        m6test::PackageFiles files = m6test::samplePackage();
        if (how == QLatin1String("broken")) {
            m6test::CsvRows users = m6test::sampleUsers();
            for (QStringList& row : users)
                row.removeAt(5); // givenName
            files[QStringLiteral("users.csv")] = m6test::csvBytes(users);
        }
        QVERIFY(m6test::writeZip(zip, files));
        const QByteArray before = m6test::readBytes(roster());
        auto w = open();
        const qsizetype modals = s().modals.size();
        if (how != QLatin1String("cancel"))
            s().chosenPaths.enqueue(zip);
        control<QAction>(w, "mnumeibo")->trigger();
        if (how == QLatin1String("stop")) {
            auto* d = qobject_cast<m6::Frmmeibo*>(s().modals.last().data());
            QVERIFY(d != nullptr);
            QTest::mouseClick(control<QPushButton>(d, "cmdyameru"), Qt::LeftButton);
            settle();
        } else {
            QCOMPARE(s().modals.size(), modals);
        }
        if (told.isEmpty()) {
            QVERIFY(s().messages.isEmpty());
        } else {
            QVERIFY2(s().lastMessage().contains(told) &&
                         s().lastMessage().contains(QStringLiteral("givenName")),
                     qPrintable(s().lastMessage()));
        }
        QCOMPARE(m6test::readBytes(roster()), before);
        QVERIFY(!QFileInfo::exists(file(m6::learners::kReadingsFile)));
        QCOMPARE(listed(w), QStringList{QStringLiteral("あおい")});
    }

    void endsTheProgram() {
        auto w = open();
        auto* end = control<QAction>(w, "mnuend");
        QCOMPARE(end->text(), QStringLiteral("おわり"));
        end->trigger();
        QCOMPARE(s().quits, 1);
    }

    // Escape does what the close box does: the choice is forgotten.
    void escapeIsTheCloseBox_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("the list") << "List1";
        QTest::newRow("決定") << "Command2";
    }
    void escapeIsTheCloseBox() {
        QFETCH(QString, focus);
        learners({"はなこ"});
        auto w = open();
        QCOMPARE(PASS::kojin, true);
        control<QWidget>(w, focus)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        QVERIFY(w.isNull() || !w->isVisible());
        QCOMPARE(PASS::kojin, false);
        QCOMPARE(PASS::namae, QString());
    }

    // The new learner's box and the list of learners have names a screen
    // reader can say.
    void boxAndListNamed() {
        learners({"はなこ"});
        auto w = open();
        QTest::mouseClick(control<QPushButton>(w, "Option3"), Qt::LeftButton);
        for (const char* name : {"Text1", "List1"}) {
            QWidget* c = control(w, name);
            QVERIFY2(c->isVisible(), name);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
            QVERIFY(a != nullptr);
            QVERIFY2(!a->text(QAccessible::Name).trimmed().isEmpty(), name);
        }
    }
};

M6_TEST_MAIN(TstFrmsiyousya)
#include "tst_frmsiyousya.moc"
