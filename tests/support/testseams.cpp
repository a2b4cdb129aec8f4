#include "support/testseams.h"

#include <utility>

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

namespace m6test {

TestSeams::TestSeams() = default;
TestSeams::~TestSeams() = default;

m6::MsgResult TestSeams::message(QWidget*, const QString& text, const QString& title,
                                 m6::MsgButtons buttons, m6::MsgIcon) {
    messages.append(Shown{text, title, buttons});
    if (onMessage)
        onMessage(messages.last());
    if (buttons == m6::MsgButtons::Ok)
        return m6::MsgResult::Ok;
    return answers.isEmpty() ? defaultAnswer : answers.dequeue();
}

void TestSeams::pause(int ms, QObject* context, std::function<void()> then) {
    pauses.append(ms);
    const QPointer<QObject> alive(context);
    if (duringPause) {
        auto f = duringPause;
        f();
    }
    if (context == nullptr || alive)
        then();
}

void TestSeams::waitForPupil(QObject* context, std::function<void()> goOn) {
    ++pupilWaits;
    if (!holdForPupil) {
        const QPointer<QObject> alive(context);
        if (context == nullptr || alive)
            goOn();
        return;
    }
    pupil_.append(Pending{QPointer<QObject>(context), context != nullptr, std::move(goOn)});
}

int TestSeams::heldForPupil() const {
    int n = 0;
    for (const Pending& p : pupil_)
        if (!p.hadContext || p.context)
            ++n;
    return n;
}

void TestSeams::pupilGoesOn() {
    const QList<Pending> waiting = std::exchange(pupil_, {});
    for (const Pending& p : waiting)
        if (!p.hadContext || p.context)
            p.fn();
}

void TestSeams::singleShot(int, QObject* context, std::function<void()> fn) {
    if (immediateTimers) {
        if (context == nullptr || QPointer<QObject>(context))
            fn();
        return;
    }
    timers_.append(Pending{context, context != nullptr, std::move(fn)});
}

int TestSeams::pendingTimers() const {
    return timers_.size();
}

void TestSeams::fireTimers(int rounds) {
    for (int r = 0; r < rounds && !timers_.isEmpty(); ++r) {
        const QList<Pending> now = std::exchange(timers_, {});
        for (const Pending& p : now)
            if (!p.hadContext || p.context)
                p.fn();
    }
}

double TestSeams::rnd() {
    return take_draw(draws, state_);
}

void TestSeams::randomize() {
    ++randomizeCalls;
}

QDateTime TestSeams::now() {
    return fixedNow;
}

void TestSeams::playSound(const QString& path) {
    sounds.append(QFileInfo(path).fileName());
    if (!QFileInfo(path).isFile())
        ++beeps;
}

void TestSeams::beep() {
    ++beeps;
}

void TestSeams::quit() {
    ++quits;
}

void TestSeams::execModal(QWidget* w) {
    modals.append(QPointer<QWidget>(w));
    w->show();
}

QString TestSeams::chooseFolder(QWidget*, const QString& title, const QString&) {
    fileDialogs.append(title);
    return chosenPaths.isEmpty() ? QString() : chosenPaths.dequeue();
}

QString TestSeams::chooseSaveFile(QWidget*, const QString& title, const QString&, const QString&) {
    fileDialogs.append(title);
    return chosenPaths.isEmpty() ? QString() : chosenPaths.dequeue();
}

QString TestSeams::chooseOpenFile(QWidget*, const QString& title, const QString&, const QString&) {
    fileDialogs.append(title);
    return chosenPaths.isEmpty() ? QString() : chosenPaths.dequeue();
}

ScopedSeams::ScopedSeams() {
    m6::setSeams(&seams_);
}
ScopedSeams::~ScopedSeams() {
    m6::setSeams(nullptr);
}

} // namespace m6test
