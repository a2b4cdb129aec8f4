// The typed-answer drills on a wide 1920 x 1080 screen: the whole design grid
// stays on the screen, with and without the notebook.

#include "drill/session.h"
#include "metric/register.h"
#include "notebook/notebook.h"
#include "notebook/register.h"
#include "shell/layout.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/screens.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"
#include "support/testtopics.h"
#include "support/typed_util.h"
#include "typed/register.h"
#include "typed/typedframe.h"

#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using m6test::action;
using m6test::control;

class TstTypedWide : public QObject {
    Q_OBJECT
    m6::drill::Drills drills;
    m6test::TestEnv env;
    std::unique_ptr<m6test::ScopedSeams> seams;

    // Every control lies inside the drill's drawable area.
    static void allInside(QMainWindow* w) {
        const QRect area = w->centralWidget()->rect();
        for (QWidget* c :
             w->centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (c->objectName() == QLatin1String("Label1") ||
                c->objectName() == QLatin1String("img1"))
                continue;
            QVERIFY2(area.contains(c->geometry()), qPrintable(c->objectName()));
        }
    }

private slots:
    void init() {
        env.reset();
        seams = std::make_unique<m6test::ScopedSeams>();
        m6::test::register_every_topic();
        m6::register_typed(drills);
        m6::register_metric(drills);
        m6::register_notebook();
    }
    void cleanup() {
        m6test::close_all_windows();
        seams.reset();
    }

    void gridFitsTheHeight_data() {
        QTest::addColumn<int>("bangou");
        QTest::addColumn<QString>("screen");
        QTest::newRow("ratio") << 10 << m6::screens::frmhi;
        QTest::newRow("metric") << 11 << m6::screens::frmmetoru;
    }
    void gridFitsTheHeight() {
        QFETCH(int, bangou);
        QFETCH(QString, screen);
        QCOMPARE(m6::screen_rect().size(), QSize(1920, 1080));
        PASS::bangou = static_cast<qint16>(bangou);
        auto* w = static_cast<m6::TypedFrame*>(m6::Navigator::instance().show(screen));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->width(), m6::available_rect().width());
        const int drawable = w->height() - w->menuBar()->sizeHint().height();
        // By the width alone the factor would be 2.4 and the lowest keys would
        // fall below the screen; the height holds it.
        QVERIFY(w->bairitu() < 2.4);
        QCOMPARE(w->bairitu(), static_cast<double>(static_cast<float>(drawable) / 540.0f));
        allInside(w);
        const QRect zero = control<QWidget>(w, QStringLiteral("cmd1(9)"))->geometry();
        QVERIFY(zero.bottom() < drawable);

        action(w, QStringLiteral("mnutukau"))->trigger();
        QCOMPARE(w->width(), 1280);
        allInside(w);
        QWidget* note = m6::notebook::window();
        QVERIFY(note != nullptr);
        QCOMPARE(note->geometry().x(), 1280);
        QCOMPARE(note->geometry().width(), 640);

        action(w, QStringLiteral("mnutukawanai"))->trigger();
        QCOMPARE(control<QWidget>(w, QStringLiteral("cmd1(9)"))->geometry(), zero);
    }
};

static int tst_typed_wide_main(int argc, char** argv) {
    m6test::use_virtual_screen(QSize(1920, 1080));
    QApplication app(argc, argv);
    TstTypedWide t;
    return QTest::qExec(&t, argc, argv);
}
M6_TEST_OWN_MAIN(tst_typed_wide_main)
#include "tst_typed_wide.moc"
