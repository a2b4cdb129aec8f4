// Readable on every screen, on a wide 1920 x 1080 screen (and, run with
// --scale2, the same screen at a scale factor of 2): digits without a slash,
// coloured captions that stand out from what is around them, messages and
// tips that grow with the screen, the metric hints from the keyboard, a topic
// list whose entries show whole, the designed area centred, and a name for
// every control a pupil can reach.

#include "app/wiring.h"
#include "drill/session.h"
#include "fractions/fractiondrill.h"
#include "metric/frmmetoru.h"
#include "shell/boxlabel.h"
#include "shell/fonts.h"
#include "shell/frmhyosi.h"
#include "shell/layout.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/screens.h"
#include "shell/topics.h"
#include "support/screens.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"
#include "support/typed_util.h"
#include "typed/frmhi.h"
#include "typed/typedframe.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <memory>
#include <vector>

#include <cmath>

using m6test::action;
using m6test::control;
using m6test::settle;

namespace {

// The web's accessibility guidelines' relative luminance and contrast,
// written out here rather than taken from the program.
double lin(int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(const QColor& c) {
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}
double contrast(const QColor& a, const QColor& b) {
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The colour behind a widget: its own when it fills its background, else
// that of the nearest container that does (or the window's).
QColor behind(const QWidget* w) {
    for (; w != nullptr; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    return Qt::white;
}

// Ink runs of dark pixels along a line of an image.
int runs(const QImage& img, bool row, int at) {
    int count = 0;
    bool in = false;
    const int n = row ? img.width() : img.height();
    for (int i = 0; i < n; ++i) {
        const QColor c = row ? img.pixelColor(i, at) : img.pixelColor(at, i);
        const bool ink = c.lightness() < 128;
        if (ink && !in)
            ++count;
        in = ink;
    }
    return count;
}

bool scaled() {
    return qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2");
}

} // namespace

class TstReadable : public QObject {
    Q_OBJECT
    std::vector<std::unique_ptr<m6::drill::Drills>> drillRuns;
    m6test::TestEnv env;
    std::unique_ptr<m6test::ScopedSeams> seams;

    m6test::TestSeams& s() { return **seams; }

    QWidget* open(const QString& name) {
        QWidget* w = m6::Navigator::instance().show(name);
        if (w == nullptr)
            qFatal("no screen %s", qPrintable(name));
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("%s not exposed", qPrintable(name));
        return w;
    }
    QWidget* openTopic(int index) {
        PASS::bangou = static_cast<qint16>(index);
        QWidget* w = m6::start_topic();
        if (w == nullptr)
            qFatal("topic %d did not open", index);
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("topic not exposed");
        s().fireTimers();
        return w;
    }

    // Every caption on view reads: its text against the outline drawn round
    // it, or against the colour behind it.
    static void captionsReadable(QWidget* window, const QString& state) {
        for (QLabel* l : window->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().isEmpty())
                continue;
            const QColor text = l->palette().color(l->foregroundRole());
            auto* box = qobject_cast<m6::BoxLabel*>(l);
            const bool outlined = box != nullptr && box->outline().isValid();
            const QColor around = outlined ? box->outline() : behind(l);
            const double ratio = contrast(text, around);
            QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1 %2 \"%3\": %4 on %5, %6:1")
                                                  .arg(state, l->objectName(), l->text(),
                                                       text.name(), around.name())
                                                  .arg(ratio, 0, 'f', 2)));
            if (outlined) {
                // The outline is drawn, in its colour, and dark against the
                // colour behind the label as well.
                QVERIFY(contrast(box->outline(), behind(l)) >= 3.0);
                const QImage img = l->grab().toImage();
                bool found = false;
                for (int y = 0; y < img.height() && !found; ++y)
                    for (int x = 1; x < img.width() - 1 && !found; ++x)
                        found = img.pixelColor(x, y) == box->outline() &&
                                img.pixelColor(x + 1, y) != box->outline();
                QVERIFY2(found, qPrintable(l->objectName()));
            }
        }
    }

    // Every control a pupil can reach (by the keyboard or the mouse) has a
    // name a screen reader can say.
    static void everyControlNamed(QWidget* window) {
        QList<QWidget*> all = window->findChildren<QWidget*>();
        all.prepend(window);
        for (QWidget* w : all) {
            if (!w->isVisibleTo(window) || !w->isEnabled() || w->isWindow())
                continue;
            const bool reachable = (w->focusPolicy() & Qt::TabFocus) != 0 ||
                                   qobject_cast<QAbstractButton*>(w) != nullptr ||
                                   w->inherits("m6::ClickLabel") ||
                                   w->cursor().shape() == Qt::PointingHandCursor;
            if (!reachable || qobject_cast<QMenuBar*>(w) != nullptr)
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(a != nullptr, qPrintable(w->objectName()));
            QVERIFY2(!a->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(window->objectName() + QLatin1Char('/') + w->objectName() +
                                QLatin1Char(' ') + QLatin1String(w->metaObject()->className())));
        }
    }

private slots:
    void init() {
        env.reset();
        seams = std::make_unique<m6test::ScopedSeams>();
        // A fresh run's drills; those of earlier runs outlive their screens.
        drillRuns.push_back(std::make_unique<m6::drill::Drills>());
        m6::wire_program(*drillRuns.back());
        PASS::oto = false;
    }
    void cleanup() {
        QToolTip::hideText();
        m6test::close_all_windows();
        seams.reset();
    }

    // --- digits ----------------------------------------------------------

    void zeroHasNoSlash_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("slashed");
        QTest::newRow("ＭＳ ゴシック") << m6::font_family(m6::kGothic) << false << false;
        QTest::newRow("ＭＳ ゴシック bold") << m6::font_family(m6::kGothic) << true << false;
        QTest::newRow("ＭＳ Ｐゴシック bold") << m6::font_family(m6::kPGothic) << true << false;
        // The face that stood in before: the check sees its slash.
        QTest::newRow("IPA Gothic") << QStringLiteral("IPAGothic") << false << true;
    }
    void zeroHasNoSlash() {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, slashed);
        QFont f(family);
        f.setPixelSize(200);
        f.setBold(bold);
        QCOMPARE(QFontInfo(f).family(), family); // installed, not a fallback
        QImage img(300, 300, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("0"));
        }
        // The ink's box, then its middle row and column: a plain zero is
        // crossed twice each way, a slashed one three times.
        int left = img.width(), right = -1, top = img.height(), bottom = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y).lightness() < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        QVERIFY(right > left && bottom > top);
        const int midRow = (top + bottom) / 2, midCol = (left + right) / 2;
        const bool cross = runs(img, true, midRow) > 2 || runs(img, false, midCol) > 2;
        QCOMPARE(cross, slashed);
    }

    void gothicFacesUseThePlainZero() {
        // Every place the design names the Gothic face gets the mapped one.
        QWidget* menu = open(m6::screens::frmhyosi);
        QCOMPARE(QFontInfo(control<QListWidget>(menu, "List1")->font()).family(),
                 m6::font_family(m6::kGothic));
        PASS::seikaisu = 10;
        QWidget* score = open(m6::screens::frmtokuten);
        QCOMPARE(control<QLabel>(score, "Label2")->text(), QStringLiteral("100"));
        QCOMPARE(QFontInfo(control<QLabel>(score, "Label2")->font()).family(),
                 m6::font_family(m6::kGothic));
        QWidget* drill = openTopic(0);
        for (const char* name : {"lblmondaisu", "cmd1(0)", "lblkotae(0)", "lblmon(0)"})
            QCOMPARE(QFontInfo(control(drill, name)->font()).family(),
                     m6::font_family(m6::kGothic));
    }

    // --- colours ---------------------------------------------------------

    void praiseReadable_data() {
        QTest::addColumn<int>("colour");
        for (int c = 8; c <= 14; ++c)
            QTest::newRow(qPrintable(QStringLiteral("colour %1").arg(c))) << c;
    }
    void praiseReadable() {
        QFETCH(int, colour);
        auto* w = qobject_cast<m6::Frmhi*>(openTopic(10));
        QVERIFY(w != nullptr);
        // The colour draw, then the word; then a wrong answer keeps the colour.
        s().draws << (colour - 8 + 0.5) / 7.0 << 0.05;
        control<QLineEdit>(w, "txtkotae")->setText(QString::number(w->kotae1()));
        control<QLineEdit>(w, "txtkotae2")->setText(QString::number(w->kotae2()));
        int checked = 0;
        s().duringPause = [&] {
            captionsReadable(w, QStringLiteral("praise"));
            ++checked;
        };
        control<QPushButton>(w, "cmdtasikame")->click();
        control<QLineEdit>(w, "txtkotae")->setText(QStringLiteral("99"));
        control<QPushButton>(w, "cmdtasikame")->click();
        QCOMPARE(checked, 2);
        QCOMPARE(control<QLabel>(w, "lbltokuten")->text(), QStringLiteral("ちがうよ"));
    }

    // The outline is worked out against the ground a caption stands on now:
    // a label that fills its own background only after its colours were set
    // is judged on that background, not on its container's.
    void outlineFollowsItsOwnGround_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("own"); // invalid: transparent
        QTest::addColumn<QColor>("container");
        const QColor magenta(255, 0, 255), lightCyan(128, 255, 255), white(255, 255, 255);
        QTest::newRow("magenta on its own white") << magenta << white << lightCyan;
        QTest::newRow("magenta on the light cyan") << magenta << QColor() << lightCyan;
        QTest::newRow("yellow on its own white") << QColor(255, 255, 0) << white << lightCyan;
        QTest::newRow("dark blue on light yellow")
            << QColor(0, 0, 160) << QColor(255, 255, 224) << lightCyan;
    }
    void outlineFollowsItsOwnGround() {
        QFETCH(QColor, text);
        QFETCH(QColor, own);
        QFETCH(QColor, container);
        QWidget parent;
        parent.setAutoFillBackground(true);
        QPalette pp = parent.palette();
        pp.setColor(QPalette::Window, container);
        parent.setPalette(pp);
        auto* l = new m6::BoxLabel(&parent);
        l->setText(QStringLiteral("ちがうよ"));
        QPalette pal = l->palette();
        pal.setColor(l->foregroundRole(), text);
        l->setPalette(pal);
        if (own.isValid()) {
            // Its own colour first, the filling after, as the drills do.
            pal.setColor(QPalette::Window, own);
            l->setPalette(pal);
            l->setAutoFillBackground(true);
        }
        const bool faint = contrast(text, own.isValid() ? own : container) < 3.0;
        QCOMPARE(l->outline().isValid(), faint);
    }

    // The typed drills' "ちがうよ" before any praise: magenta on the label's
    // own white, which reads without an outline.
    void firstWrongAnswerOnItsOwnGround() {
        auto* w = qobject_cast<m6::Frmhi*>(openTopic(10));
        QVERIFY(w != nullptr);
        control<QLineEdit>(w, "txtkotae")->setText(QString::number(w->kotae1() + 1));
        control<QLineEdit>(w, "txtkotae2")->setText(QString::number(w->kotae2()));
        bool checked = false;
        s().duringPause = [&] {
            auto* l = control<m6::BoxLabel>(w, "lbltokuten");
            QCOMPARE(l->text(), QStringLiteral("ちがうよ"));
            QCOMPARE(l->textColour(), QColor(255, 0, 255));
            QCOMPARE(behind(l), QColor(255, 255, 255));
            QCOMPARE(l->outline().isValid(), contrast(l->textColour(), behind(l)) < 3.0);
            checked = true;
        };
        control<QPushButton>(w, "cmdtasikame")->click();
        QVERIFY(checked);
    }

    void captionsReadable_data() {
        QTest::addColumn<int>("topic");
        QTest::newRow("fractions") << 0;
        QTest::newRow("three terms") << 8;
        QTest::newRow("ratio") << 10;
        QTest::newRow("metric") << 11;
    }
    void captionsReadable() {
        QFETCH(int, topic);
        PASS::seiseki_siyou = true;
        QWidget* menu = open(m6::screens::frmhyosi);
        captionsReadable(menu, QStringLiteral("menu"));
        PASS::bangou = static_cast<qint16>(topic);
        QWidget* w = m6::start_topic();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        captionsReadable(w, QStringLiteral("opening"));
        s().fireTimers();
        captionsReadable(w, QStringLiteral("problem"));
        if (auto* d = qobject_cast<m6::FractionDrill*>(w)) {
            // A right answer and a wrong one, each looked at with its mark.
            const auto k = d->kotae();
            s().duringPause = [&] { captionsReadable(w, QStringLiteral("judged")); };
            for (int i = 0; i < 2; ++i) {
                // Written straight into the boxes: the look, not the entry,
                // is under test here.
                const auto num = [](int v) { return v != 0 ? QString::number(v) : QString(); };
                control<QLabel>(d, "lblkotae(0)")->setText(num(k.seisuu + i));
                control<QLabel>(d, "lblkotae(1)")->setText(num(k.bunbo));
                control<QLabel>(d, "lblkotae(2)")->setText(num(k.bunbo != 0 ? k.bunsi : 0));
                control<QPushButton>(d, "cmdtasikame")->click();
            }
            QVERIFY(!s().pauses.isEmpty());
            m6test::key_at_focus(d, Qt::Key_F1);
            captionsReadable(w, QStringLiteral("hint"));
        }
        PASS::seikaisu = 10;
        PASS::namae = QStringLiteral("たろう");
        QWidget* score = open(m6::screens::frmtokuten);
        captionsReadable(score, QStringLiteral("score"));
        QCOMPARE(control<QLabel>(score, "Label2")->text(), QStringLiteral("100"));
    }

    // --- messages and tips -------------------------------------------------

    void messagesAndTipsGrow() {
        const QRect r = m6::available_rect();
        const double factor = std::max(1.0, std::min(r.width() / 800.0, r.height() / 600.0));
        const double system = QApplication::font().pointSizeF();
        QVERIFY(system > 0);
        if (!scaled())
            QVERIFY(factor > 1.7); // 1920 x 1080
        QVERIFY(std::abs(QToolTip::font().pointSizeF() - system * factor) < 0.01);

        // The real message box, as the drills show it.
        double shownSize = 0;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (auto* mb = qobject_cast<QMessageBox*>(box)) {
                for (QLabel* l : mb->findChildren<QLabel*>())
                    if (l->text().contains(QStringLiteral("約分")))
                        shownSize = QFontInfo(l->font()).pointSizeF();
                mb->accept();
            }
        });
        m6::Seams plain;
        plain.message(nullptr, QStringLiteral("分母の 14 と、分子の 12 は 2 で約分できるよ。"),
                      QStringLiteral("ミズモ　６年"));
        QVERIFY(shownSize >= system - 0.5);
        QVERIFY2(std::abs(shownSize - system * factor) < 1.0,
                 qPrintable(QString::number(shownSize)));
    }

    // --- metric hints from the keyboard --------------------------------------

    void metricHintsFromKeys() {
        auto* w = qobject_cast<m6::Frmmetoru*>(openTopic(11));
        QVERIFY(w != nullptr);
        auto* box = control<QLineEdit>(w, "txtkotae");
        QTRY_VERIFY(box->hasFocus());
        const QString tip1 = control(w, "lblhinto1")->toolTip();
        const QString tip2 = control(w, "lblhinto2")->toolTip();
        QVERIFY(!tip1.isEmpty() && !tip2.isEmpty());

        QTest::keyClick(box, Qt::Key_F1);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip1);
        QTest::keyClick(box, Qt::Key_F2);
        QTRY_COMPARE(QToolTip::text(), tip2);
        QCOMPARE(box->text(), QString()); // the keys write nothing

        // Only the hints the mode shows.
        action(w, "mnuhinto1")->trigger();
        QTRY_VERIFY(!QToolTip::isVisible());
        QTest::keyClick(box, Qt::Key_F1);
        QTRY_COMPARE(QToolTip::text(), tip1);
        QVERIFY(QToolTip::isVisible());
        QTest::keyClick(box, Qt::Key_F2);
        QCOMPARE(QToolTip::text(), tip1);
        action(w, "mnuhintonasi")->trigger();
        QTest::keyClick(box, Qt::Key_F1);
        QTRY_VERIFY(!QToolTip::isVisible());
        action(w, "mnuhintoari")->trigger();
        QTest::keyClick(box, Qt::Key_F2);
        QTRY_COMPARE(QToolTip::text(), tip2);
        // At the label, and as large as the messages.
        QVERIFY(std::abs(QToolTip::font().pointSizeF() - m6::screen_text_font().pointSizeF()) <
                0.01);
    }

    // --- topic list ------------------------------------------------------------

    void topicsShowWhole() {
        QWidget* menu = open(m6::screens::frmhyosi);
        auto* list = control<QListWidget>(menu, "List1");
        QCOMPARE(list->count(), m6::topic_count());
        const QFontMetrics fm(list->font());
        const int margin =
            2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        // An item's own rectangle is as wide as its text; what shows of it
        // is the list's viewport.
        const int room = list->viewport()->width() - margin;
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            QVERIFY2(
                fm.horizontalAdvance(item->text()) <= room,
                qPrintable(
                    item->text() +
                    QStringLiteral(" %1 > %2").arg(fm.horizontalAdvance(item->text())).arg(room)));
        }
    }

    // --- the designed area centred -------------------------------------------

    void centredOnWideScreens_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("control");
        QTest::addColumn<double>("designLeft");
        QTest::newRow("menu") << m6::screens::frmhyosi << -1 << "cmdok" << 250.0;
        QTest::newRow("fractions") << QString() << 0 << "lblkotae(0)" << 590.0;
        QTest::newRow("three terms") << QString() << 8 << "lbltokuten" << 625.0;
        QTest::newRow("ratio") << QString() << 10 << "txtkotae2" << 275.0;
        QTest::newRow("metric") << QString() << 11 << "lblmondai" << 100.0;
    }
    void centredOnWideScreens() {
        QFETCH(QString, screen);
        QFETCH(int, topic);
        QFETCH(QString, control);
        QFETCH(double, designLeft);
        QWidget* w = topic < 0 ? open(screen) : openTopic(topic);
        double b = 0;
        if (auto* m = qobject_cast<m6::Frmhyosi*>(w))
            b = m->bairitu();
        else if (auto* d = qobject_cast<m6::FractionDrill*>(w))
            b = d->bairitu();
        else if (auto* t = qobject_cast<m6::TypedFrame*>(w))
            b = t->bairitu();
        QVERIFY(b > 0);
        // The background covers the whole window.
        QWidget* client = qobject_cast<QMainWindow*>(w) != nullptr
                              ? static_cast<QMainWindow*>(w)->centralWidget()
                              : w;
        QCOMPARE(client->width(), w->width());
        QCOMPARE(w->width(), m6::available_rect().width());
        // The 800-unit design sits in the middle, the control at its place.
        const double area = 800 * b;
        QVERIFY(area < client->width() - 50); // a wide screen
        const double left = (client->width() - area) / 2;
        QWidget* c = m6test::control(w, control);
        const int x = c->mapTo(client, QPoint(0, 0)).x();
        QVERIFY2(std::abs(x - (left + designLeft * b)) <= 2,
                 qPrintable(QStringLiteral("%1 at %2, expected %3")
                                .arg(control)
                                .arg(x)
                                .arg(left + designLeft * b)));
    }

    void scoreCentred() {
        PASS::seikaisu = 10;
        QWidget* w = open(m6::screens::frmtokuten);
        const int W = w->width();
        const int H = w->height();
        auto* heading = control<QLabel>(w, "Label1");
        const QRect h(heading->mapTo(w, QPoint(0, 0)), heading->size());
        // The heading spans the designed width (800 over 579 of height).
        QVERIFY(std::abs(h.width() - 800.0 * H / 579) <= 2);
        QVERIFY(std::abs(h.left() - (W - h.right() - 1)) <= 2);
        // The buttons' column ends at the designed area's right edge.
        auto* again = control<QPushButton>(w, "Command1");
        QCOMPARE(again->mapTo(w, QPoint(again->width(), 0)).x(), h.right() + 1);
    }

    // --- names -------------------------------------------------------------------

    void everyScreenNamed_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("topic");
        QTest::newRow("menu") << m6::screens::frmhyosi << -1;
        QTest::newRow("fractions") << QString() << 0;
        QTest::newRow("three terms") << QString() << 8;
        QTest::newRow("ratio") << QString() << 10;
        QTest::newRow("metric") << QString() << 11;
        QTest::newRow("score") << m6::screens::frmtokuten << -1;
        QTest::newRow("results book") << m6::screens::frmkekka << -1;
        QTest::newRow("learners") << m6::screens::frmsiyousya << -1;
        QTest::newRow("unit chooser") << m6::screens::frmhajime << -1;
        QTest::newRow("small units") << m6::screens::frmmm_cm << -1;
        QTest::newRow("middle units") << m6::screens::frmcm_m << -1;
        QTest::newRow("large units") << m6::screens::frmm_km << -1;
    }
    void everyScreenNamed() {
        QFETCH(QString, screen);
        QFETCH(int, topic);
        PASS::seiseki_siyou = true;
        PASS::tani = 1;
        QWidget* w = topic < 0 ? open(screen) : openTopic(topic);
        everyControlNamed(w);
        if (auto* d = qobject_cast<m6::FractionDrill*>(w)) {
            // The problem and the answer are read out with their text.
            auto* first = control<QLabel>(d, "lblmon(0)");
            QCOMPARE(QAccessible::queryAccessibleInterface(first)->text(QAccessible::Name),
                     first->text());
            m6test::key_at_focus(d, Qt::Key_7);
            const QString answer = QAccessible::queryAccessibleInterface(control(d, "lblkotae(0)"))
                                       ->text(QAccessible::Name);
            QVERIFY2(answer.endsWith(QStringLiteral("7")), qPrintable(answer));
            // The hint and the scratch pad open more controls.
            m6test::key_at_focus(d, Qt::Key_F1);
            QTest::mouseClick(control(d, "la2(5)"), Qt::LeftButton);
            everyControlNamed(w);
        }
        if (qobject_cast<m6::TypedFrame*>(w) != nullptr) {
            action(w, "mnutukau")->trigger();
            QWidget* note = m6test::shown_window(m6::screens::frmsitagaki);
            QVERIFY(note != nullptr);
            everyControlNamed(note);
        }
    }
};

static int tst_readable_main(int argc, char** argv) {
    QStringList rest;
    bool scale2 = false;
    for (int i = 0; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--scale2")
            scale2 = true;
        else
            rest << QString::fromLocal8Bit(argv[i]);
    }
    if (scale2)
        qputenv("QT_SCALE_FACTOR", "2");
    m6test::use_virtual_screen(QSize(1920, 1080));
    QApplication app(argc, argv);
    TstReadable t;
    return QTest::qExec(&t, rest);
}
M6_TEST_OWN_MAIN(tst_readable_main)
#include "tst_readable.moc"
