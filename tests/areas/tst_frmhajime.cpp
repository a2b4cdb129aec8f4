// The area-unit chooser, driven as a pupil would.

#include "areas/frmhajime.h"
#include "areas/register.h"
#include "areas_util.h"
#include "shell/layout.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/picture.h"
#include "shell/screens.h"
#include "support/screens.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using m6test::control;
using m6test::settle;

// Drives the real chooser through the Navigator. Each test starts from init(), which resets the
// environment, installs fresh seams and routes the four screens the chooser can open to factories
// that only record their names.
class TstFrmhajime : public QObject {
    Q_OBJECT
    m6test::TestEnv env;
    // Rebuilt in each init() and dropped in cleanup(); tests read through it the quit count and
    // the message boxes that were raised.
    std::unique_ptr<m6test::ScopedSeams> seams;
    // Names of the screens opened since init(), in order. Comparing it with a one-item list checks
    // both which screen opened and that only one did.
    QStringList shown;

    // Returned as a QPointer so a test can see it turn null once the chooser has closed and been
    // deleted. A window that never shows only warns here, so the later checks report the failure.
    QPointer<QWidget> openChooser() {
        QWidget* w = m6::Navigator::instance().show(m6::screens::frmhajime);
        w->activateWindow();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("chooser not exposed");
        return w;
    }
    // The nine options are named op1(0) to op1(8); option i stands for PASS::tani i + 1.
    QPushButton* op(QWidget* w, int i) {
        return control<QPushButton>(w, QStringLiteral("op1(%1)").arg(i));
    }
    QAction* action(QWidget* w, const char* name) {
        return control<QAction>(w, QString::fromLatin1(name));
    }

private slots:
    void init() {
        env.reset();
        seams = std::make_unique<m6test::ScopedSeams>();
        shown.clear();
        auto& nav = m6::Navigator::instance();
        m6::register_areas();
        // The screens the chooser leads to stand in as plain windows here.
        for (const QString& name : {m6::screens::frmhyosi, m6::screens::frmmm_cm,
                                    m6::screens::frmcm_m, m6::screens::frmm_km})
            nav.add(name, [this, name] {
                shown << name;
                auto* w = new QWidget;
                w->setObjectName(name);
                return w;
            });
    }
    void cleanup() {
        m6test::close_all_windows();
        seams.reset();
    }

    void loads() {
        // Any leftover value must be replaced: opening the chooser sets PASS::tani back to 3, the
        // default third option, as checked below.
        PASS::tani = 7; // the last visit's pair is forgotten
        auto w = openChooser();
        QCOMPARE(w->windowTitle(), QStringLiteral("いろいろな単位の面積"));
        QCOMPARE(w->size(), QSize(640, 450));
        const QRect s = m6::screen_rect();
        // The window is centred on the screen rectangle; on a 1920 by 1080 screen at the origin
        // that puts it at (640, 315).
        QCOMPARE(w->pos(), QPoint(s.x() + (s.width() - 640) / 2, s.y() + (s.height() - 450) / 2));

        auto* label = control<QLabel>(w, "Label1");
        QCOMPARE(label->text(), QStringLiteral("学習するところを選んで「学習を始める」をおしてね"));
        QCOMPARE(label->geometry(), QRect(60, 20, 600, 20));
        QCOMPARE(label->font().pointSizeF(), 16.0);
        QVERIFY(label->font().bold());

        auto* ok = control<QPushButton>(w, "cmdok");
        QCOMPARE(ok->text(), QStringLiteral("学習を始める"));
        QCOMPARE(ok->geometry(), QRect(200, 270, 200, 50));
        QCOMPARE(ok->font().pointSizeF(), 20.0);

        const QStringList captions{"平方mmと平方cm",
                                   "平方mmと平方m",
                                   "平方cmと平方m",
                                   "平方mと平方km",
                                   "平方mとa(アール）",
                                   "平方mとha(ヘクタール)",
                                   "a(アール)とha(ヘクタール)",
                                   "a(アール)と平方km",
                                   "ha(ヘクタール)と平方km"};
        // A left column of five 200-wide buttons at x 100 and a right column of four 250-wide
        // buttons at x 300, with rows 30 pixels apart from y 80.
        const QRect places[9] = {{100, 80, 200, 30},  {100, 110, 200, 30}, {100, 140, 200, 30},
                                 {100, 170, 200, 30}, {100, 200, 200, 30}, {300, 80, 250, 30},
                                 {300, 110, 250, 30}, {300, 140, 250, 30}, {300, 170, 250, 30}};
        for (int i = 0; i < 9; ++i) {
            QPushButton* b = op(w, i);
            QCOMPARE(b->text(), captions.at(i));
            QCOMPARE(b->geometry(), places[i]);
            QVERIFY(b->isCheckable());
            QVERIFY(b->font().bold());
            QCOMPARE(b->font().pointSizeF(), 12.0);
            // Only the third option, op1(2), starts checked, which matches PASS::tani 3.
            QCOMPARE(b->isChecked(), i == 2);
        }
        QCOMPARE(PASS::tani, qint16(3));

        auto* menu = control<QMenu>(w, "mnufile");
        QCOMPARE(menu->title(), QStringLiteral("えらぶ"));
        QCOMPARE(action(w, "mnumodoru")->text(), QStringLiteral("もどる"));
        QCOMPARE(action(w, "mnuend")->text(), QStringLiteral("おわる"));
    }

    void buttonsShowTheirColours() {
        auto w = openChooser();
        const QRgb colours[9] = {qRgb(128, 128, 0), qRgb(192, 192, 192), qRgb(128, 128, 128),
                                 qRgb(0, 0, 255),   qRgb(0, 255, 0),     qRgb(0, 255, 255),
                                 qRgb(255, 0, 0),   qRgb(255, 0, 255),   qRgb(255, 255, 0)};
        for (int i = 0; i < 9; ++i) {
            // Inside the edge, left of the centred caption.
            const QImage img = areastest::rendered(op(w, i));
            // Sampled 8 pixels in from each side at mid-height, so the centred caption never
            // covers the sample.
            QCOMPARE(img.pixel(8, 15), colours[i]);
            QCOMPARE(img.pixel(img.width() - 8, 15), colours[i]);
        }
        // The start button's face is lime.
        QCOMPARE(areastest::rendered(control<QPushButton>(w, "cmdok")).pixel(8, 25),
                 qRgb(0, 255, 0));
    }

    void drawsItsBackgroundPicture() {
        // Checked first, so a missing picture fails here and not only on the pixel counts below.
        QVERIFY(!m6::render_picture(QStringLiteral("pictures/areas/hajime.svg"), QSize(640, 425))
                     .isNull());
        auto w = openChooser();
        auto* client = control<QWidget>(w, "frmhajime_client");
        const QImage img = areastest::rendered(client);
        // Below the start button the form is not plain white.
        const QImage bottom = img.copy(0, 340, img.width(), img.height() - 340);
        const int white = areastest::countColour(bottom, qRgb(255, 255, 255));
        // Fewer than half white pixels means the picture is drawn there; the count is printed on
        // failure.
        QVERIFY2(white < bottom.width() * bottom.height() / 2, qPrintable(QString::number(white)));
        // Around the options it stays white enough to read.
        QCOMPARE(img.pixel(320, 250), qRgb(255, 255, 255));
    }

    void startOpensTheServingScreen_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("screen");
        // served[i] is the screen for pair PASS::tani i + 1, so the rows cover all three screens:
        // pairs 1, 5, 7 and 9 go to frmmm_cm, pairs 3, 6 and 8 to frmcm_m, and pairs 2 and 4 to
        // frmm_km.
        const QString served[9] = {
            m6::screens::frmmm_cm, m6::screens::frmm_km,  m6::screens::frmcm_m,
            m6::screens::frmm_km,  m6::screens::frmmm_cm, m6::screens::frmcm_m,
            m6::screens::frmmm_cm, m6::screens::frmcm_m,  m6::screens::frmmm_cm};
        for (int i = 0; i < 9; ++i)
            QTest::addRow("op1(%d)", i) << i << served[i];
    }
    void startOpensTheServingScreen() {
        QFETCH(int, index);
        QFETCH(QString, screen);
        auto w = openChooser();
        QTest::mouseClick(op(w, index), Qt::LeftButton);
        QVERIFY(op(w, index)->isChecked());
        // Clicking option i sets PASS::tani to i + 1 at once, before the start button is pressed;
        // op1(4) gives 5.
        QCOMPARE(int(PASS::tani), index + 1);
        QTest::mouseClick(control<QPushButton>(w, "cmdok"), Qt::LeftButton);
        QCOMPARE(shown, QStringList{screen});
        // The chooser is deleted only after pending events run, so settle() comes before the null
        // check.
        settle();
        QVERIFY(w.isNull());
    }

    void enterStartsTheDefaultPair() {
        auto w = openChooser();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Return goes to whatever has focus on a fresh chooser and starts the default pair 3,
        // which frmcm_m serves.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(shown, QStringList{m6::screens::frmcm_m});
        QCOMPARE(PASS::tani, qint16(3));
        settle();
        QVERIFY(w.isNull());
    }

    void enterAfterChoosingStartsThatPair() {
        auto w = openChooser();
        QVERIFY(QTest::qWaitForWindowActive(w));
        op(w, 3)->setFocus();
        // Space toggles the focused option as a click does. Enter from the keypad then starts its
        // pair, 4, on frmm_km.
        QTest::keyClick(op(w, 3), Qt::Key_Space);
        QCOMPARE(PASS::tani, qint16(4));
        QTest::keyClick(op(w, 3), Qt::Key_Enter);
        QCOMPARE(shown, QStringList{m6::screens::frmm_km});
    }

    void menuBackShowsTheTopicMenu() {
        auto w = openChooser();
        // trigger() runs the menu item without opening the menu. The chooser then shows frmhyosi
        // and closes itself.
        action(w, "mnumodoru")->trigger();
        QCOMPARE(shown, QStringList{m6::screens::frmhyosi});
        settle();
        QVERIFY(w.isNull());
    }

    void menuEndQuitsAtOnce() {
        auto w = openChooser();
        action(w, "mnuend")->trigger();
        // Quitting happens straight away: one quit, no confirmation box, and no screen opened.
        QCOMPARE((*seams)->quits, 1);
        QVERIFY((*seams)->messages.isEmpty());
        QVERIFY(shown.isEmpty());
    }
};

M6_TEST_MAIN(TstFrmhajime)
#include "tst_frmhajime.moc"
