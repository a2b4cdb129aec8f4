// Puts the wired program into one state to be looked at on a real screen, for
// the screenshots in docs/ (not run by CTest):
//   readable_look menu | fraction-right | fraction-wrong | three-terms |
//                 ratio-praise | metric-hint | score |
//                 diagnosed-fraction | diagnosed-three-terms | diagnosed-metric |
//                 diagnosed-ratio | menu-review | review-handover | review-list
// The pause after a check never ends here, so the mark, the praise or the
// message stays on screen until the picture is taken.

#include "app/wiring.h"
#include "diagnosis/diagnosis.h"
#include "drill/session.h"
#include "fractions/fractiondrill.h"
#include "metric/frmmetoru.h"
#include "review/reviewfile.h"
#include "shell/fonts.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "shell/seams.h"
#include "typed/frmhi.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class LookSeams : public m6::Seams {
public:
    // Draws given by the harness come first.
    QList<double> draws;
    double rnd() override { return draws.isEmpty() ? m6::Seams::rnd() : draws.takeFirst(); }
    // Set when the picture is of what comes after a check.
    bool passPauses = false;
    void pause(int, QObject*, std::function<void()> then) override {
        if (passPauses)
            then();
    }
    void playSound(const QString&) override {}
    void beep() override {}
};

template <typename T = QWidget> T* find(QWidget* w, const char* name) {
    return w->findChild<T*>(QString::fromLatin1(name));
}

// Writes the stored answer of the problem on view into the boxes of a
// fraction drill and checks it. The wrong one has the right value in a form
// that brings a diagnosis message: not reduced, or a whole number written as
// a fraction.
void answer_fraction(m6::FractionDrill* d, bool right) {
    const auto k = d->kotae();
    const auto num = [](int v) { return v != 0 ? QString::number(v) : QString(); };
    QString whole = num(k.seisuu), bunbo = num(k.bunbo), bunsi = num(k.bunsi);
    if (!right && k.bunbo != 0) {
        bunbo = num(k.bunbo * 2);
        bunsi = num(k.bunsi * 2);
    } else if (!right) {
        whole.clear();
        bunbo = num(2);
        bunsi = num(k.seisuu * 2);
    }
    find<QLabel>(d, "lblkotae(0)")->setText(whole);
    find<QLabel>(d, "lblkotae(1)")->setText(bunbo);
    find<QLabel>(d, "lblkotae(2)")->setText(bunsi);
    find<QPushButton>(d, "cmdtasikame")->click();
}

// The first wrong answer the named method gives for a problem.
std::optional<m6::diagnosis::WrongAnswer> wrong_by(const m6::Problem& p, const QString& method) {
    for (const m6::diagnosis::Method& m : m6::diagnosis::methods())
        if (m.id == method)
            if (const auto all = m.wrongAnswers(p); !all.isEmpty())
                return all.first();
    return std::nullopt;
}

// A fraction drill's problem answered with the answer of a known mistake.
void answer_fraction_by(m6::FractionDrill* d, const QString& method) {
    const auto& p = d->session().problem();
    const auto w = p ? wrong_by(*p, method) : std::nullopt;
    if (!w)
        return;
    const auto num = [](qint64 v) { return v != 0 ? QString::number(v) : QString(); };
    find<QLabel>(d, "lblkotae(0)")->setText(num(w->value.wholePart()));
    find<QLabel>(d, "lblkotae(1)")->setText(w->value.isWhole() ? QString() : num(w->value.den()));
    find<QLabel>(d, "lblkotae(2)")->setText(num(w->value.properNum()));
    find<QPushButton>(d, "cmdtasikame")->click();
}

// A metric drill's problem answered with the answer of a known mistake.
void answer_metric_by(m6::Frmmetoru* f, const QStringList& methods) {
    const m6::Problem p{m6::current_topic(), f->problem()};
    std::optional<m6::diagnosis::WrongAnswer> w;
    for (const QString& method : methods)
        if (!w)
            w = wrong_by(p, method);
    if (!w)
        return;
    QString text = QString::number(w->digits);
    if (w->exp10 >= 0) {
        text += QString(w->exp10, QLatin1Char('0'));
    } else {
        const int places = -w->exp10;
        if (text.size() <= places)
            text = QString(places - text.size() + 1, QLatin1Char('0')) + text;
        text.insert(text.size() - places, QLatin1Char('.'));
    }
    find<QLineEdit>(f, "txtkotae")->setText(text);
    find<QPushButton>(f, "cmdtasikame")->click();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    m6::install_fonts();
    static LookSeams seams;
    m6::setSeams(&seams);
    seams.setSeed(7);
    QTemporaryDir data;
    m6::paths::setResourceDir(QStringLiteral(M6_SOURCE_DATA_DIR));
    m6::paths::setDataDir(data.path());
    m6::drill::Drills drills;
    m6::wire_program(drills);
    PASS::oto = false;

    const QString what = app.arguments().value(1, QStringLiteral("menu"));
    auto topic = [](int index) {
        PASS::bangou = static_cast<qint16>(index);
        PASS::kaisi = true;
        return m6::start_topic();
    };
    // Two missed problems kept for everyone: a metric one, then a fraction one.
    const auto keepMissed = [] {
        m6::review::Item metric;
        metric.topic = 12;
        metric.problem = QStringLiteral("0 0 5");
        metric.missed = QDate::currentDate();
        m6::review::Item fraction = metric;
        fraction.topic = 7;
        fraction.problem = QStringLiteral(" 0  5  2  0  4  3  0 15  8  0  0");
        m6::review::write_review_file(m6::paths::data(QStringLiteral("s6seiseki.fukusyu")),
                                      {metric, fraction});
    };
    if (what == QLatin1String("menu-review")) {
        keepMissed();
        QWidget* menu = m6::Navigator::instance().show(m6::screens::frmhyosi);
        QTimer::singleShot(500, menu, [menu] {
            auto* file = menu->findChild<QMenu*>(QStringLiteral("mnufile"));
            file->popup(menu->mapToGlobal(QPoint(0, 24)));
        });
    } else if (what == QLatin1String("review-handover")) {
        // The review's second problem, on the fraction screen after the
        // first was answered right on the metric screen.
        keepMissed();
        seams.passPauses = true;
        QWidget* menu = m6::Navigator::instance().show(m6::screens::frmhyosi);
        QTimer::singleShot(300, menu, [menu] {
            menu->findChild<QAction*>(QStringLiteral("mnufukusyu"))->trigger();
            QWidget* metric = QApplication::activeWindow();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == m6::screens::frmmetoru)
                    metric = w;
            find<QLineEdit>(metric, "txtkotae")->setText(QStringLiteral("5"));
            find<QPushButton>(metric, "cmdtasikame")->click();
        });
    } else if (what == QLatin1String("menu")) {
        m6::Navigator::instance().show(m6::screens::frmhyosi);
    } else if (what.startsWith(QLatin1String("fraction"))) {
        auto* d = qobject_cast<m6::FractionDrill*>(topic(3));
        const bool right = what.endsWith(QLatin1String("right"));
        // After the opening picture.
        QTimer::singleShot(1800, d, [d, right] { answer_fraction(d, right); });
    } else if (what == QLatin1String("three-terms")) {
        auto* d = qobject_cast<m6::FractionDrill*>(topic(9));
        QTimer::singleShot(1800, d, [d] { answer_fraction(d, true); });
    } else if (what == QLatin1String("ratio-praise")) {
        auto* hi = qobject_cast<m6::Frmhi*>(topic(10));
        QTimer::singleShot(300, hi, [hi] {
            // The praise's colour, then its word: 10 (lime), "おめでとう".
            seams.draws = {2.5 / 7, 0.25};
            find<QLineEdit>(hi, "txtkotae")->setText(QString::number(hi->kotae1()));
            find<QLineEdit>(hi, "txtkotae2")->setText(QString::number(hi->kotae2()));
            find<QPushButton>(hi, "cmdtasikame")->click();
        });
    } else if (what == QLatin1String("metric-hint")) {
        QWidget* w = topic(11);
        QTimer::singleShot(500, w, [w] {
            // As the pupil does it: F1 in the answer box.
            QLineEdit* box = find<QLineEdit>(w, "txtkotae");
            box->setFocus();
            box->setText(QStringLiteral("5"));
            find<QAction>(w, "mnumiru1")->trigger();
        });
    } else if (what == QLatin1String("diagnosed-fraction")) {
        // Fraction ÷ fraction, multiplied without turning the divisor over;
        // one right answer before it, so the score column shows. The line
        // and its step wait for the pupil.
        seams.passPauses = true;
        auto* d = qobject_cast<m6::FractionDrill*>(topic(6));
        QTimer::singleShot(1800, d, [d] {
            answer_fraction(d, true);
            answer_fraction_by(d, QStringLiteral("no_flip"));
        });
    } else if (what == QLatin1String("diagnosed-three-terms")) {
        seams.passPauses = true;
        auto* d = qobject_cast<m6::FractionDrill*>(topic(9));
        QTimer::singleShot(1800, d,
                           [d] { answer_fraction_by(d, QStringLiteral("left_to_right")); });
    } else if (what == QLatin1String("diagnosed-metric")) {
        // An area converted with the length factor, or a slip of the point
        // between units without sides.
        seams.passPauses = true;
        auto* f = qobject_cast<m6::Frmmetoru*>(topic(13));
        QTimer::singleShot(500, f, [f] {
            answer_metric_by(
                f, {QStringLiteral("area_length_factor"), QStringLiteral("unit_relation")});
        });
    } else if (what == QLatin1String("diagnosed-ratio")) {
        seams.passPauses = true;
        auto* hi = qobject_cast<m6::Frmhi*>(topic(10));
        QTimer::singleShot(300, hi, [hi] {
            // Not divided at all: the terms as shown, in tenths for decimals.
            QString shown = hi->findChild<QLabel*>(QStringLiteral("lblmondai"))->text();
            const bool tenths = shown.contains(QLatin1Char('.'));
            const QStringList sides = shown.remove(QLatin1Char(' ')).split(QLatin1Char(':'));
            const auto term = [tenths](const QString& t) {
                return QString::number(qRound(t.toDouble() * (tenths ? 10 : 1)));
            };
            find<QLineEdit>(hi, "txtkotae")->setText(term(sides.value(0)));
            find<QLineEdit>(hi, "txtkotae2")->setText(term(sides.value(1)));
            find<QPushButton>(hi, "cmdtasikame")->click();
        });
    } else if (what == QLatin1String("review-list")) {
        // What is kept, as the pupil reads it from the menu.
        const QDate today = QDate::currentDate();
        m6::review::Item metric;
        metric.topic = 12;
        metric.problem = QStringLiteral("0 0 5");
        metric.answer = {QStringLiteral("0.0005")};
        metric.method = QStringLiteral("metric_wrong_way_down");
        metric.missed = today.addDays(-2);
        metric.rightDays = 1;
        metric.lastRight = today.addDays(-1);
        m6::review::Item fraction;
        fraction.topic = 7;
        fraction.problem = QStringLiteral(" 0  5  2  0  4  3  0 15  8  0  0");
        fraction.answer = {QString(), QStringLiteral("10"), QStringLiteral("3")};
        fraction.method = QStringLiteral("no_flip");
        fraction.missed = today.addDays(-1);
        m6::review::Item ratio;
        ratio.topic = 11;
        ratio.problem = QStringLiteral("2 3 12 : 18");
        ratio.answer = {QStringLiteral("6"), QStringLiteral("9")};
        ratio.method = QStringLiteral("ratio_not_greatest");
        ratio.missed = today;
        m6::review::Item other = fraction;
        other.problem = QStringLiteral(" 0  4  3  0 10  9  0  6  5  2  3");
        other.answer = {QStringLiteral("1"), QString(), QString()};
        other.method.clear();
        other.missed = today;
        m6::review::write_review_file(m6::paths::data(QStringLiteral("s6seiseki.fukusyu")),
                                      {metric, fraction, ratio, other});
        QWidget* menu = m6::Navigator::instance().show(m6::screens::frmhyosi);
        QTimer::singleShot(300, menu, [menu] {
            auto* file = menu->findChild<QMenu*>(QStringLiteral("mnufile"));
            emit file->aboutToShow();
            menu->findChild<QAction*>(QStringLiteral("mnumiru"))->trigger();
        });
    } else if (what == QLatin1String("score")) {
        PASS::seikaisu = 10;
        PASS::seiseki_siyou = true;
        PASS::namae = QStringLiteral("はなこ");
        m6::Navigator::instance().show(m6::screens::frmtokuten);
    } else {
        return 2;
    }
    return app.exec();
}
