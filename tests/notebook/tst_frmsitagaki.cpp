// The notebook window and the operations the drills use on it, on a
// 1024 x 768 screen.

#include "notebook/drawpad.h"
#include "notebook/frmsitagaki.h"
#include "notebook/notebook.h"
#include "notebook/register.h"
#include "shell/layout.h"
#include "shell/screens.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"
#include "support/typed_util.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

using m6test::action;
using m6test::stroke;

// Each test starts from a reset environment, new seams and a freshly registered notebook. cleanup
// closes the notebook and every window before dropping the seams, so no notebook window outlives
// its test.
class TstFrmsitagaki : public QObject {
    Q_OBJECT
    m6test::TestEnv env;
    // Held by pointer so the seams can be built in init and destroyed at the end of cleanup, after
    // every window is gone.
    std::unique_ptr<m6test::ScopedSeams> seams;

    // qFatal stops the whole run here, because every caller would otherwise dereference a null
    // surface.
    static m6::DrawPad* padOf(QWidget* w) {
        auto* pad = w->findChild<m6::DrawPad*>();
        if (pad == nullptr)
            qFatal("no drawing surface");
        return pad;
    }
    // Counts non-background pixels over the whole image, so a clear that misses any area still
    // shows up.
    static int inked(m6::DrawPad* pad) {
        const QImage& img = pad->drawing();
        const QColor bg = pad->palette().color(QPalette::Base);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) != bg;
        return n;
    }

private slots:
    void init() {
        env.reset();
        seams = std::make_unique<m6test::ScopedSeams>();
        // Registration runs in every init, after the environment reset and the new seams.
        m6::register_notebook();
    }
    void cleanup() {
        m6::notebook::close();
        m6test::close_all_windows();
        seams.reset();
    }

    void placedAtTheRightThirdOfTheScreen() {
        // The size comes from the virtual screen set in tst_frmsitagaki_main.
        QCOMPARE(m6::screen_rect().size(), QSize(1024, 768));
        QWidget* w = m6::notebook::show(nullptr);
        QVERIFY(w != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The window's own area, as the drills place theirs; the window system
        // adds its frame around it.
        // It begins where a drill narrowed to two thirds ends (682), so it is
        // about a third wide; its size is fixed.
        const QRect g = w->geometry();
        // 682 is a third short of the 1024-pixel screen: 1024 * 2 / 3 = 682.67, dropped to 682.
        // With width 342 the window ends exactly at x 1024.
        QCOMPARE(g.x(), 682);
        QCOMPARE(g.width(), 342);
        QCOMPARE(g.x() + g.width(), 1024);
        // Equal minimum and maximum sizes are how the fixed size shows up in Qt.
        QCOMPARE(w->minimumSize(), g.size());
        QCOMPARE(w->maximumSize(), g.size());
        // Either the client area or the frame may sit at the top of the available area, depending
        // on whether the window system reports the frame in geometry().
        QVERIFY(g.y() == m6::available_rect().y() ||
                w->frameGeometry().y() == m6::available_rect().y());
        QCOMPARE(g.height(), m6::available_rect().height());
        QCOMPARE(w->windowTitle(), QStringLiteral("けいさんノート"));
        // A tool window: no task-bar button, no minimise or maximise box.
        QVERIFY(w->windowFlags().testFlag(Qt::Tool));
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }

    void menuTexts() {
        QWidget* w = m6::notebook::show(nullptr);
        // Pairs of action object names and the texts they must show.
        const QList<std::pair<const char*, const char*>> items = {
            {"mnukesu", "けす"}, {"mnuiro", "色"},      {"mnukuro", "黒"},    {"mnuao", "青"},
            {"mnuaka", "赤"},    {"mnufutosa", "太さ"}, {"mnuhosoi", "細い"}, {"mnufutoi", "太い"},
        };
        for (const auto& [name, text] : items)
            QCOMPARE(action(w, QString::fromLatin1(name))->text(), QString::fromUtf8(text));
        QCOMPARE(m6test::control<QMenu>(w, QStringLiteral("mnufile"))->title(),
                 QStringLiteral("えらぶ"));
        // "けす", a line, the colours, a line, the widths.
        const QList<QAction*> top = m6test::control<QMenu>(w, QStringLiteral("mnufile"))->actions();
        // With five entries, separators at 1 and 3 put "けす" at 0 and the colour and width groups
        // at 2 and 4.
        QCOMPARE(top.size(), 5);
        QVERIFY(top.at(1)->isSeparator());
        QVERIFY(top.at(3)->isSeparator());
    }

    void colourAndWidthFromTheMenu_data() {
        QTest::addColumn<QString>("colourItem");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("widthItem");
        QTest::addColumn<int>("width");
        // Each row sets a colour item and a width item, with the exact RGB value and pixel
        // thickness expected.
        QTest::newRow("red thick") << "mnuaka" << QColor(255, 0, 0) << "mnufutoi" << 3;
        QTest::newRow("blue thin") << "mnuao" << QColor(0, 0, 255) << "mnuhosoi" << 1;
        QTest::newRow("black thick") << "mnukuro" << QColor(0, 0, 0) << "mnufutoi" << 3;
    }
    void colourAndWidthFromTheMenu() {
        QFETCH(QString, colourItem);
        QFETCH(QColor, colour);
        QFETCH(QString, widthItem);
        QFETCH(int, width);
        QWidget* w = m6::notebook::show(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        m6::DrawPad* pad = padOf(w);
        QCOMPARE(pad->penWidth(), 1);
        // Going thick first means the thin row really changes the width from 3 back to 1, instead
        // of passing on the default.
        action(w, QStringLiteral("mnufutoi"))->trigger(); // so "細い" has something to undo
        action(w, colourItem)->trigger();
        action(w, widthItem)->trigger();
        stroke(pad, {{10, 40}, {150, 40}});
        QCOMPARE(pad->drawing().pixelColor(80, 40), colour);
        // Rows 30 to 50 at x 80 that hold the chosen colour give the stroke's thickness: 3 for
        // thick, 1 for thin.
        int rows = 0;
        for (int y = 30; y <= 50; ++y)
            rows += pad->drawing().pixelColor(80, y) == colour;
        QCOMPARE(rows, width);

        // "けす" empties the window; the pen stays as chosen.
        action(w, QStringLiteral("mnukesu"))->trigger();
        // A full-image count of 0 shows that clearing wipes everything, not just the stroke.
        QCOMPARE(inked(pad), 0);
        stroke(pad, {{10, 90}, {150, 90}});
        QCOMPARE(pad->drawing().pixelColor(80, 90), colour);
    }

    void showCloseAndClear() {
        // Clearing or closing a notebook that is not open does nothing.
        m6::notebook::clear();
        // Both calls come before any show, while no notebook exists.
        m6::notebook::close();
        QVERIFY(m6::notebook::window() == nullptr);

        QPointer<QWidget> w = m6::notebook::show(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // A second show returns the same window instead of making another.
        QCOMPARE(m6::notebook::show(nullptr), w.data()); // one notebook at a time
        QCOMPARE(m6::notebook::window(), w.data());
        m6::DrawPad* pad = padOf(w);
        action(w, QStringLiteral("mnuaka"))->trigger();
        stroke(pad, {{10, 40}, {150, 40}});
        QVERIFY(inked(pad) > 0);
        m6::notebook::clear();
        QCOMPARE(inked(pad), 0);
        QCOMPARE(pad->penColor(), QColor(255, 0, 0));
        stroke(pad, {{10, 40}, {150, 40}});

        m6::notebook::close();
        QVERIFY(m6::notebook::window() == nullptr);
        // close() leaves the deletion pending. Delivering DeferredDelete and finding the QPointer
        // null proves the window was destroyed, not just hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());

        // Reopened: an empty drawing and the load-time pen.
        QWidget* again = m6::notebook::show(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(again));
        // A reopened pad is blank, has width 1 and is not red, so nothing of the closed window's
        // pen carries over.
        QCOMPARE(inked(padOf(again)), 0);
        QCOMPARE(padOf(again)->penWidth(), 1);
        QVERIFY(padOf(again)->penColor() != QColor(255, 0, 0));
    }

    void closedByItsOwnCloseBox() {
        QWidget* w = m6::notebook::show(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Closing through the widget itself, not notebook::close, must still clear the notebook's
        // record.
        w->close();
        QVERIFY(m6::notebook::window() == nullptr);
        m6::notebook::clear(); // harmless once closed
        QWidget* again = m6::notebook::show(nullptr);
        QVERIFY(again != nullptr);
        QVERIFY(again->isVisible());
    }

    // Escape puts it away, as its close box does.
    void escapeClosesIt() {
        QWidget* w = m6::notebook::show(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        // Activation first makes the key reach the notebook window.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(m6::notebook::window() == nullptr);
    }

    void ownedByTheCallerItStandsBeside() {
        auto* drill = new QWidget;
        drill->show();
        QPointer<QWidget> w = m6::notebook::show(drill);
        // The drill becomes the parent, but the notebook stays a separate top-level window.
        // Deleting the drill therefore deletes the notebook too, and notebook::window() then
        // reports none.
        QCOMPARE(w->parentWidget(), drill);
        QVERIFY(w->isWindow());
        delete drill;
        QVERIFY(w.isNull());
        QVERIFY(m6::notebook::window() == nullptr);
    }
};

// A hand-written main, so the 1024 x 768 virtual screen is in place before QApplication is
// constructed on the next line.
static int tst_frmsitagaki_main(int argc, char** argv) {
    m6test::use_virtual_screen(QSize(1024, 768));
    QApplication app(argc, argv);
    TstFrmsitagaki t;
    return QTest::qExec(&t, argc, argv);
}
M6_TEST_OWN_MAIN(tst_frmsitagaki_main)
#include "tst_frmsitagaki.moc"
