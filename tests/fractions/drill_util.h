#pragma once
// Helpers for driving the fraction drill screens in tests: opening a drill
// the way the menu does, private problem files, fake menu and score screens,
// and typing answers.

#include "drill/session.h"
#include "fractions/fractiondrill.h"
#include "fractions/register.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "support/screens.h"
#include "support/testenv.h"
#include "support/testseams.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace m6test {

// A problem set of twenty copies of one line.
inline QStringList twenty(const QString& line) {
    QStringList l;
    for (int i = 0; i < 20; ++i)
        l << line;
    return l;
}

inline QString text(QWidget* w, const QString& name) {
    return control<QLabel>(w, name)->text();
}
inline bool shown(QWidget* w, const QString& name) {
    return control(w, name)->isVisible();
}
inline QColor back(QWidget* w, const QString& name) {
    return control(w, name)->palette().color(QPalette::Window);
}
// The colour a control's text is drawn in.
inline QColor fore(QWidget* w, const QString& name) {
    QWidget* c = control(w, name);
    return c->palette().color(c->foregroundRole());
}
// The colour of a control's single border, as drawn.
inline QColor border(QWidget* w, const QString& name) {
    const QImage img = control(w, name)->grab().toImage();
    return img.pixelColor(0, img.height() / 2);
}

// The world of one drill test: private data, test seams, the fraction
// screens registered and fakes for the menu and the score screen that
// record when they were shown and what seikaisu was then.
class DrillWorld {
public:
    DrillWorld() {
        env.reset();
        seams = std::make_unique<ScopedSeams>();
        m6::register_fractions(drills);
        auto& nav = m6::Navigator::instance();
        for (const QString& name : {m6::screens::frmhyosi, m6::screens::frmtokuten}) {
            nav.add(name, [this, name] {
                shown << name;
                seikaisuWhenShown << PASS::seikaisu;
                auto* w = new QWidget;
                w->setObjectName(name);
                return w;
            });
        }
    }
    ~DrillWorld() {
        close_all_windows();
        seams.reset();
    }

    TestSeams& s() { return **seams; }
    // What the drills of this world share: the plan, the remarker, the
    // listeners of every drill.
    m6::drill::Drills drills;

    // Problem files of the test's own, in a resource folder of their own;
    // each line is written as it stands, ended by CR LF.
    void useProblems(const QString& file, const QStringList& lines) {
        if (!problems) {
            problems = std::make_unique<QTemporaryDir>();
            QDir(problems->path()).mkpath(QStringLiteral("problems"));
            // The pictures stay those of the program.
            QDir(problems->path()).mkpath(QStringLiteral("pictures"));
            QFile::link(QStringLiteral(M6_SOURCE_DATA_DIR "/pictures/fractions"),
                        problems->filePath(QStringLiteral("pictures/fractions")));
            m6::paths::setResourceDir(problems->path());
        }
        QFile f(problems->filePath(QStringLiteral("problems/") + file));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(f.fileName()));
        for (const QString& l : lines)
            f.write(l.toLatin1() + "\r\n");
    }

    // Opens the drill of menu topic `index` (0..9) as the menu does: shown
    // first, then the kind set. `ready` fires the opening timer.
    m6::FractionDrill* open(int index, bool ready = true) {
        PASS::bangou = static_cast<qint16>(index);
        auto* w = qobject_cast<m6::FractionDrill*>(m6::start_topic());
        if (w == nullptr)
            qFatal("the drill did not open");
        w->activateWindow();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("drill not exposed");
        if (ready)
            s().fireTimers();
        return w;
    }

    // Types with keys on the focused control of the drill.
    static void type(QWidget* drill, const QString& keys) {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr || target->window() != drill)
            target = drill;
        for (QChar c : keys)
            QTest::keyClick(target, c.toLatin1());
    }
    static void key(QWidget* drill, Qt::Key k) { m6test::key_at_focus(drill, k); }
    // Writes a whole answer into the three boxes with the keyboard: the
    // whole part, Shift, the denominator, Shift, the numerator.
    static void answer(QWidget* drill, int whole, int den, int num) {
        if (whole != 0)
            type(drill, QString::number(whole));
        key(drill, Qt::Key_Shift);
        if (den != 0)
            type(drill, QString::number(den));
        key(drill, Qt::Key_Shift);
        if (num != 0)
            type(drill, QString::number(num));
    }
    static void answerRight(m6::FractionDrill* d) {
        const auto k = d->kotae();
        answer(d, k.seisuu, k.bunbo, k.bunsi);
    }
    static void answerWrong(m6::FractionDrill* d) {
        const auto k = d->kotae();
        answer(d, k.seisuu + 1, k.bunbo, k.bunsi);
    }

    TestEnv env;
    std::unique_ptr<ScopedSeams> seams;
    std::unique_ptr<QTemporaryDir> problems;
    QStringList shown;
    QList<int> seikaisuWhenShown;
};

} // namespace m6test
