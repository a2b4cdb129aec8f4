/*
 * Opens the topic menu through the Navigator, with every screen it can reach registered as a
 * factory that only appends its name to `shown` and returns an empty QWidget named after it. The
 * tests check what the menu writes into the PASS globals and what it asks the Navigator for. init
 * resets the environment, registers the fraction drills, installs a fresh ScopedSeams and re-adds
 * the factories. ScopedSeams records message boxes, queued answers, modal windows and quit
 * requests. cleanup closes every window before dropping the seams. The tests cover the opening
 * state, the scaled layout, row selection, starting topics, the sound option, the book setting,
 * the credit key sequence, numbered starts and the end menu.
 */
#include "drill/session.h"
#include "fractions/register.h"
#include "shell/frmhyosi.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/screens.h"
#include "shell/topics.h"
#include "support/screens.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"
#include "support/testtopics.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using m6test::control;

using m6::MsgResult;

class TstFrmhyosi : public QObject {
    Q_OBJECT
    m6test::TestEnv env;
    m6::drill::Drills drills;
    // Held in a unique_ptr so each test gets a new ScopedSeams; tests reach its records through
    // (*seams)->, so it must exist between init and cleanup.
    std::unique_ptr<m6test::ScopedSeams> seams;
    // Compared in order, so a test can tell exactly which screens were requested and in what
    // sequence.
    QStringList shown; // screens the menu asked for

    // The static_cast relies on init having registered frmhyosi with a factory that builds a
    // Frmhyosi. A QPointer is returned so tests can see the menu delete itself when a topic
    // starts. A window that is never exposed only logs a warning, leaving the assertions that
    // follow to fail.
    QPointer<m6::Frmhyosi> openMenu() {
        auto* w = static_cast<m6::Frmhyosi*>(m6::Navigator::instance().show(m6::screens::frmhyosi));
        w->activateWindow();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("menu not exposed");
        return w;
    }

private slots:
    // The menu's topics as the subsystems add them, the fraction drills'
    // start (the kind they read) included; the screens are stand-ins.
    void initTestCase() { m6::test::register_every_topic(); }
    void init() {
        env.reset();
        m6::register_fractions(drills);
        seams = std::make_unique<m6test::ScopedSeams>();
        shown.clear();
        auto& nav = m6::Navigator::instance();
        // Re-added in every init, since each test builds menus again from these factories.
        nav.add(m6::screens::frmhyosi, [] { return new m6::Frmhyosi; });
        for (const QString& name :
             {m6::screens::frmbunsu, m6::screens::frmbunsu2, m6::screens::frmhi,
              m6::screens::frmmetoru, m6::screens::frmhajime, m6::screens::frmsiyousya,
              m6::screens::frmkekka})
            nav.add(name, [this, name] {
                shown << name;
                auto* w = new QWidget;
                w->setObjectName(name);
                return w;
            });
    }
    // Windows close while the seams are still installed; the seams are reset only after that.
    void cleanup() {
        m6test::close_all_windows();
        seams.reset();
    }

    // The PASS values are set to non-default values first, so the checks that follow prove that
    // opening the menu resets them: bangou 0, kaisi false, oto true and op1 checked.
    void loadsEverything() {
        PASS::kaisi = true;
        PASS::bangou = 7;
        PASS::oto = false;
        auto menu = openMenu();
        QCOMPARE(menu->windowTitle(), QStringLiteral("ミズモ　６年  Ver 2.21"));
        auto* list = control<QListWidget>(menu, "List1");
        // Row count and row texts must match the topic registry exactly, checked at the first, the
        // tenth and the last entries.
        QCOMPARE(list->count(), m6::topic_count());
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        QCOMPARE(texts, m6::topic_titles());
        QCOMPARE(texts.first(), QStringLiteral("1.分数のかけ算（真分数×整数）"));
        QCOMPARE(texts.at(9), QStringLiteral("10.分数の３口の計算"));
        QCOMPARE(texts.last(), QStringLiteral("16.おまけ（いろいろな単位の面積）"));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(PASS::bangou, qint16(0));
        QCOMPARE(PASS::kaisi, false);
        QCOMPARE(PASS::oto, true);
        QVERIFY(control<QPushButton>(menu, "op1")->isChecked());
        QCOMPARE(control<QLabel>(menu, "lbl1")->text(),
                 QStringLiteral("がくしゅうすることをえらんでね"));
        QCOMPARE(control<QPushButton>(menu, "cmdok")->text(),
                 QStringLiteral("がくしゅうをはじめる"));
        // Book off: its two buttons hidden, only "使用する" offered.
        QVERIFY(!control<QPushButton>(menu, "cmdseiseki")->isVisible());
        QVERIFY(!control<QPushButton>(menu, "cmdgakusyusya")->isVisible());
        QVERIFY(control<QAction>(menu, "mnuonsiyou")->isEnabled());
        QVERIFY(!control<QAction>(menu, "mnunosiyou")->isEnabled());
    }

    void layoutFollowsTheScreen() {
        auto menu = openMenu();
        const int drawable = menu->centralWidget()->height();
        const double b = menu->bairitu();
        // bairitu is the central widget's height over 569. For example, a drawable height of 1138
        // gives 2.0, so cmdok is 600 wide at top 900 and lbl1's font is 48 points.
        QCOMPARE(float(b), float(drawable) / 569.0f);
        const QRect cmdok = control<QPushButton>(menu, "cmdok")->geometry();
        QCOMPARE(cmdok.width(), int(m6::cint16(300.0f * float(b))));
        QCOMPARE(cmdok.top(), int(m6::cint16(450.0f * float(b))));
        // Inside the panel, relative to it.
        QCOMPARE(control<QPushButton>(menu, "op2")->geometry().top(),
                 int(m6::cint16(45.0f * float(b))));
        QCOMPARE(control<QLabel>(menu, "lbl1")->font().pointSizeF(), double(24.0f * float(b)));
        QVERIFY(control<QLabel>(menu, "lbl1")->font().bold());
        QCOMPARE(control<QLabel>(menu, "lbl1")->font().family(), QStringLiteral("BIZ UDGothic"));
        // Resizing does not move the controls.
        menu->resize(menu->width() / 2, menu->height() / 2);
        // The geometry taken before the resize must be unchanged after halving the window.
        QCOMPARE(control<QPushButton>(menu, "cmdok")->geometry(), cmdok);
    }

    void selectionSetsBangou() {
        auto menu = openMenu();
        auto* list = control<QListWidget>(menu, "List1");
        // bangou follows the current row whether it changes in code or from the keyboard: row 12
        // gives 12, then Down gives 13.
        list->setCurrentRow(12);
        QCOMPARE(PASS::bangou, qint16(12));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(PASS::bangou, qint16(13));
    }

    // A row is chosen by a click anywhere across it, its text's end or the
    // blank beyond; the last row, chosen from the keyboard, scrolls into
    // view whole.
    void rowsAreChosenAcrossTheirWidth_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("atTheEnd"); // else in the blank beyond the text
        for (const int row : {0, 2, 6, 10}) {
            QTest::addRow("row %d, the text's end", row) << row << true;
            QTest::addRow("row %d, beyond", row) << row << false;
        }
    }
    void rowsAreChosenAcrossTheirWidth() {
        QFETCH(int, row);
        QFETCH(bool, atTheEnd);
        auto menu = openMenu();
        auto* list = control<QListWidget>(menu, "List1");
        // Selecting the last row first means the click must actually move the selection. Scrolling
        // back to the top brings each tested row into view, which the check at 221 confirms.
        list->setCurrentRow(list->count() - 1);
        list->scrollToTop();
        const QRect item = list->visualItemRect(list->item(row));
        QVERIFY(list->viewport()->rect().contains(item.center()));
        const int textEnd =
            item.left() + QFontMetrics(list->font()).horizontalAdvance(list->item(row)->text());
        const int x = atTheEnd ? textEnd - 2 : list->viewport()->width() - 3;
        // Both click points must lie right of the text's last pixels and inside the viewport.
        QVERIFY(x > textEnd - 3 && x < list->viewport()->width());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, item.center().y()));
        QCOMPARE(list->currentRow(), row);
        QCOMPARE(PASS::bangou, qint16(row));
        // End selects the last row, and its whole rectangle, not just its centre, must then lie
        // inside the viewport.
        QTest::keyClick(list, Qt::Key_End);
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        QVERIFY(list->viewport()->rect().contains(last));
    }

    // index is the 0-based row. The fraction rows set syurui to index + 12 (0 → 12, 7 → 19, 9 →
    // 21); later topics leave it at the 99 set beforehand.
    void startTopic_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("syurui");
        QTest::newRow("1") << 0 << "frmbunsu" << 12;
        QTest::newRow("8") << 7 << "frmbunsu" << 19;
        QTest::newRow("10") << 9 << "frmbunsu2" << 21;
        QTest::newRow("11") << 10 << "frmhi" << 99;
        QTest::newRow("12") << 11 << "frmmetoru" << 99;
        QTest::newRow("15") << 14 << "frmmetoru" << 99;
        QTest::newRow("16") << 15 << "frmhajime" << 99;
    }
    void startTopic() {
        QFETCH(int, index);
        QFETCH(QString, screen);
        QFETCH(int, syurui);
        // Preset so that topics which do not write syurui show it unchanged.
        PASS::syurui = 99;
        auto menu = openMenu();
        control<QListWidget>(menu, "List1")->setCurrentRow(index);
        QTest::mouseClick(control<QPushButton>(menu, "cmdok"), Qt::LeftButton);
        QCOMPARE(shown, QStringList{screen});
        QCOMPARE(PASS::syurui, qint16(syurui));
        QCOMPARE(PASS::kaisi, true);
        QCOMPARE(PASS::naiyou, m6::topic_titles().at(index));
        // Polled, since the menu's closing is not required to finish before the click returns.
        QTRY_VERIFY(menu.isNull()); // the menu closed itself
    }

    // A single click only selects the row, while a double click starts it. Enter on the list with
    // row 2 starts frmbunsu with syurui 14 (2 + 12).
    void doubleClickAndEnterStartToo() {
        auto menu = openMenu();
        auto* list = control<QListWidget>(menu, "List1");
        list->setCurrentRow(10);
        QListWidgetItem* item = list->item(10);
        list->scrollToItem(item);
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(shown, QStringList()); // a single click only selects
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(shown, QStringList{"frmhi"});
        QCOMPARE(PASS::naiyou, QStringLiteral("11.比を簡単にする。"));

        shown.clear();
        // The first start closed the menu, so it is opened again before the Enter case.
        menu = openMenu();
        list = control<QListWidget>(menu, "List1");
        list->setFocus();
        list->setCurrentRow(2);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(shown, QStringList{"frmbunsu"});
        QCOMPARE(PASS::syurui, qint16(14));
    }

    // op2 clears op1 and sets oto to false. After a topic starts and the menu is reopened, oto is
    // true again and op1 is checked. Clicking op2 and then op1 leaves oto true.
    void soundComesBackOn() {
        auto menu = openMenu();
        QTest::mouseClick(control<QPushButton>(menu, "op2"), Qt::LeftButton);
        QCOMPARE(PASS::oto, false);
        QVERIFY(control<QPushButton>(menu, "op2")->isChecked());
        QVERIFY(!control<QPushButton>(menu, "op1")->isChecked());
        control<QListWidget>(menu, "List1")->setCurrentRow(10);
        QTest::mouseClick(control<QPushButton>(menu, "cmdok"), Qt::LeftButton);
        QTRY_VERIFY(menu.isNull());
        menu = openMenu(); // back to the menu
        QCOMPARE(PASS::oto, true);
        QVERIFY(control<QPushButton>(menu, "op1")->isChecked());
        QTest::mouseClick(control<QPushButton>(menu, "op2"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(menu, "op1"), Qt::LeftButton);
        QCOMPARE(PASS::oto, true);
    }

    void bookQuestionNo() {
        auto menu = openMenu();
        (*seams)->answers.enqueue(MsgResult::No);
        // The queued No becomes the question's answer. Exactly one message appears, with \r line
        // breaks and Yes/No buttons. Nothing changes, and read_settei still reads false
        // afterwards.
        control<QAction>(menu, "mnuonsiyou")->trigger();
        QCOMPARE((*seams)->messages.size(), 1);
        const m6test::Shown& m = (*seams)->messages.first();
        QCOMPARE(m.text, QStringLiteral("成績表を使用するにはMsflxgrd.ocxという\r"
                                        "ファイルがシステムに必要です。\r成績表を使用しますか。"));
        QCOMPARE(m.title, QStringLiteral("成績表について"));
        QCOMPARE(m.buttons, m6::MsgButtons::YesNo);
        QCOMPARE(PASS::seiseki_siyou, false);
        QVERIFY(!control<QPushButton>(menu, "cmdseiseki")->isVisible());
        PASS::read_settei();
        QCOMPARE(PASS::seiseki_siyou, false);
    }

    // After Yes, both book buttons appear and the two menu actions swap their enabled states.
    void bookQuestionYesPersists() {
        auto menu = openMenu();
        (*seams)->answers.enqueue(MsgResult::Yes);
        control<QAction>(menu, "mnuonsiyou")->trigger();
        QCOMPARE(PASS::seiseki_siyou, true);
        QVERIFY(control<QPushButton>(menu, "cmdseiseki")->isVisible());
        QVERIFY(control<QPushButton>(menu, "cmdgakusyusya")->isVisible());
        QVERIFY(!control<QAction>(menu, "mnuonsiyou")->isEnabled());
        QVERIFY(control<QAction>(menu, "mnunosiyou")->isEnabled());
        // A restart reads it back, and the next menu shows the buttons.
        m6test::close_all_windows();
        PASS::reset();
        PASS::read_settei();
        QCOMPARE(PASS::seiseki_siyou, true);
        menu = openMenu();
        QVERIFY(control<QPushButton>(menu, "cmdseiseki")->isVisible());
        // Switching off asks nothing and is stored too.
        PASS::namae = QStringLiteral("たろう");
        control<QAction>(menu, "mnunosiyou")->trigger();
        // Still one message: switching off asks nothing.
        QCOMPARE((*seams)->messages.size(), 1);
        QCOMPARE(PASS::seiseki_siyou, false);
        QCOMPARE(PASS::namae, QStringLiteral("たろう"));
        QVERIFY(!control<QPushButton>(menu, "cmdseiseki")->isVisible());
        PASS::read_settei();
        QCOMPARE(PASS::seiseki_siyou, false);
    }

    // Settings that cannot be written: the switch holds for this run, and
    // the pupil is told once.
    void bookChoiceThatCannotBeKeptIsTold() {
        // An ordinary file is created at blocker, and QSettings is then pointed at a path beneath
        // it, so the settings cannot be written there.
        const QString blocker = env.settingsDir() + QStringLiteral("/blocker");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocker + "/settings");
        auto menu = openMenu();
        (*seams)->answers.enqueue(MsgResult::Yes);
        control<QAction>(menu, "mnuonsiyou")->trigger();
        QCOMPARE(PASS::seiseki_siyou, true);
        QVERIFY(control<QPushButton>(menu, "cmdseiseki")->isVisible());
        // The question comes first, then one warning that the choice could not be written and
        // holds only until the program ends.
        QCOMPARE((*seams)->messages.size(), 2); // the question, then the warning
        QVERIFY((*seams)->lastMessage().contains(QStringLiteral("書きこめませんでした")));
        QVERIFY((*seams)->lastMessage().contains(QStringLiteral("プログラムを終わるまで")));
        // Switching again is not told again.
        control<QAction>(menu, "mnunosiyou")->trigger();
        (*seams)->answers.enqueue(MsgResult::Yes);
        control<QAction>(menu, "mnuonsiyou")->trigger();
        // Switching off and on again adds only the question, bringing the count to 3; the warning
        // is not repeated.
        QCOMPARE((*seams)->messages.size(), 3);
        QCOMPARE(PASS::seiseki_siyou, true);
        // Nothing reached the settings file, so reading it back gives false even though the switch
        // is on for this run.
        PASS::read_settei(); // nothing was kept
        QCOMPARE(PASS::seiseki_siyou, false);
    }

    void bookButtonsOpenModals() {
        // Set before opening, so the menu shows both book buttons.
        PASS::seiseki_siyou = true;
        auto menu = openMenu();
        PASS::kaisi = true;
        QTest::mouseClick(control<QPushButton>(menu, "cmdseiseki"), Qt::LeftButton);
        // kaisi is set to true just before cmdseiseki is clicked and must be false afterwards.
        QCOMPARE(PASS::kaisi, false); // viewing from the menu never appends
        QTest::mouseClick(control<QPushButton>(menu, "cmdgakusyusya"), Qt::LeftButton);
        // cmdseiseki requests frmkekka and cmdgakusyusya requests frmsiyousya, both as modals
        // recorded by the seams, while the menu stays open.
        QCOMPARE(shown, QStringList({"frmkekka", "frmsiyousya"}));
        QCOMPARE((*seams)->modals.size(), 2);
        QVERIFY(!menu.isNull());
    }

    // "tanuki" in either case gives one credit, and an x or a digit inside the word gives none. A
    // leading extra letter still counts, two words in a row give two credits, and one extra "i"
    // after a match adds nothing.
    void credit_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("credits");
        QTest::newRow("tanuki") << "tanuki" << 1;
        QTest::newRow("upper case") << "TANUKI" << 1;
        QTest::newRow("x empties") << "tanxuki" << 0;
        QTest::newRow("last six count") << "atanuki" << 1;
        QTest::newRow("twice") << "tanukitanuki" << 2;
        QTest::newRow("shift window") << "tanukii" << 1;
        QTest::newRow("digit empties") << "tan1uki" << 0;
    }
    void credit() {
        QFETCH(QString, keys);
        QFETCH(int, credits);
        auto menu = openMenu();
        auto* list = control<QListWidget>(menu, "List1");
        list->setFocus();
        for (QChar c : keys) {
            // Shift held down throughout: the letters come with the modifier
            // but no Shift key-down between them.
            const auto mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
            // Digits map from Key_0 and letters from Key_A by their lower-case offset. For
            // example, 'K' gives Key_A + 10 = Key_K with the Shift modifier. sendEvent delivers no
            // separate Shift press, unlike QTest::keyPress.
            const int key = c.isDigit() ? Qt::Key_0 + (c.unicode() - u'0')
                                        : Qt::Key_A + (c.toLower().unicode() - u'a');
            QKeyEvent press(QEvent::KeyPress, key, mods, QString(c));
            QApplication::sendEvent(list, &press);
            QKeyEvent release(QEvent::KeyRelease, key, mods, QString(c));
            QApplication::sendEvent(list, &release);
        }
        QCOMPARE((*seams)->messages.size(), credits);
        // Every credit is an Ok box with the same text and title.
        for (const auto& m : (*seams)->messages) {
            QCOMPARE(m.text, QStringLiteral("森野　空"));
            QCOMPARE(m.title, QStringLiteral("制作"));
            QCOMPARE(m.buttons, m6::MsgButtons::Ok);
        }
    }
    // Each key press is seen once, whichever control has the focus (a push
    // button passes the letters it does not take up to the window).
    void creditWhateverHasTheFocus_data() {
        QTest::addColumn<QString>("focus");
        for (const char* name : {"List1", "cmdok", "op1", "op2", "cmdgakusyusya", "cmdseiseki"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void creditWhateverHasTheFocus() {
        QFETCH(QString, focus);
        // Set so the two book buttons are shown and can take the focus.
        PASS::seiseki_siyou = true;
        auto menu = openMenu();
        QVERIFY(QTest::qWaitForWindowActive(menu));
        QWidget* target = control<QWidget>(menu, focus);
        target->setFocus();
        // The focus is confirmed before typing, so the single credit cannot come from a different
        // widget.
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClicks(target, QStringLiteral("tanuki"));
        QCOMPARE((*seams)->messages.size(), 1);
        QCOMPARE((*seams)->lastMessage(), QStringLiteral("森野　空"));
    }

    // Back from the learner chooser or the book, the focus is on the topic
    // list, so Enter starts the chosen topic.
    void enterAfterAModalStartsTheTopic_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("chooser") << "cmdgakusyusya";
        QTest::newRow("book") << "cmdseiseki";
    }
    void enterAfterAModalStartsTheTopic() {
        QFETCH(QString, button);
        PASS::seiseki_siyou = true;
        auto menu = openMenu();
        QVERIFY(QTest::qWaitForWindowActive(menu));
        control<QListWidget>(menu, "List1")->setCurrentRow(10);
        auto* b = control<QPushButton>(menu, button);
        b->setFocus();
        // Space presses the focused button from the keyboard, which opens one modal screen.
        QTest::keyClick(b, Qt::Key_Space); // pressed from the keyboard
        QCOMPARE(shown.size(), 1);
        (*seams)->modals.last()->close();
        menu->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(menu));
        // Return goes to whatever widget has the focus after the modal closes and the menu is
        // reactivated, and it must start row 10, frmhi.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.last(), QStringLiteral("frmhi"));
    }

    void creditModifierEmpties() {
        auto menu = openMenu();
        auto* list = control<QListWidget>(menu, "List1");
        for (char c : QByteArray("tan"))
            QTest::keyClick(list, Qt::Key(Qt::Key_A + (c - 'a')));
        // A real Shift key press between "tan" and "uki" breaks the sequence, unlike the Shift
        // modifier carried alone in credit.
        QTest::keyPress(list, Qt::Key_Shift);
        for (char c : QByteArray("uki"))
            QTest::keyClick(list, Qt::Key(Qt::Key_A + (c - 'a')));
        QCOMPARE((*seams)->messages.size(), 0);
    }

    // number is 1-based: bangou becomes number - 1, and the fraction topics get the same syurui as
    // their menu rows, for example 1 → 12 and 10 → 21.
    void numberedTopicAsFromTheMenu_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("syurui");
        QTest::newRow("1") << 1 << "frmbunsu" << 12;
        QTest::newRow("10") << 10 << "frmbunsu2" << 21;
        QTest::newRow("12") << 12 << "frmmetoru" << 0;
        QTest::newRow("16") << 16 << "frmhajime" << 0;
    }
    void numberedTopicAsFromTheMenu() {
        QFETCH(int, number);
        QFETCH(QString, screen);
        QFETCH(int, syurui);
        // The returned widget is the one the Navigator built for the topic's screen.
        QWidget* w = m6::start_numbered_topic(number);
        QVERIFY(w != nullptr);
        QCOMPARE(w->objectName(), screen);
        QCOMPARE(shown, QStringList{screen});
        QCOMPARE(PASS::bangou, qint16(number - 1));
        QCOMPARE(PASS::naiyou, m6::topic_titles().at(number - 1));
        QCOMPARE(PASS::kaisi, true);
        QCOMPARE(PASS::oto, true);
        QCOMPARE(PASS::syurui, qint16(syurui));
    }
    void numberedTopicWithoutScreenShowsMenu() {
        const m6::Topic five = *m6::topic_numbered(5);
        // Topic 5 is replaced with an empty fourth field and restored straight after the call,
        // before any check can fail and leave it altered; a topic with no screen opens the menu
        // instead.
        m6::add_topic({5, five.title, five.shortTitle, QString()});
        QWidget* w = m6::start_numbered_topic(5);
        m6::add_topic(five);
        QVERIFY(w != nullptr);
        QCOMPARE(w->objectName(), QStringLiteral("frmhyosi"));
    }

    void endMenu() {
        auto menu = openMenu();
        // Triggering the action only counts one quit in the seams; its text and its Ctrl+X
        // shortcut are checked first.
        auto* end = control<QAction>(menu, "mnuend");
        QCOMPARE(end->text(), QStringLiteral("おわる(&X)"));
        QCOMPARE(end->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
        end->trigger();
        QCOMPARE((*seams)->quits, 1);
    }
};

M6_TEST_MAIN(TstFrmhyosi)
#include "tst_frmhyosi.moc"
