#pragma once
// Seams for tests: messages are recorded and answered from a queue, pauses
// return at once, timers wait until the test fires them, the random source
// gives the fractions the test queued, and nothing ends the test process.

#include "shell/seams.h"
#include "support/testcoreseams.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

namespace m6test {

struct Shown {
    QString text;
    QString title;
    m6::MsgButtons buttons;
};

class TestSeams : public m6::Seams {
public:
    TestSeams();
    ~TestSeams() override;

    // Answers for Yes/No questions, in order; when empty a question is
    // answered `defaultAnswer`.
    QQueue<m6::MsgResult> answers;
    m6::MsgResult defaultAnswer = m6::MsgResult::Yes;
    QList<Shown> messages;
    // Called while a message is "open" (to look at the screen behind it).
    std::function<void(const Shown&)> onMessage;

    // Pauses end at once: what follows one runs before pause() returns,
    // unless its context went while `duringPause` ran.
    QList<int> pauses;
    // Runs while a pause is under way (a test can press keys "during" it).
    std::function<void()> duringPause;

    // Waits for the pupil (a diagnosis line on view) end at once, as if the
    // pupil went on at once, unless `holdForPupil` is set: then they stay
    // until the test goes on through the screen (Enter, a click) or calls
    // pupilGoesOn(). Each wait is counted.
    bool holdForPupil = false;
    int pupilWaits = 0;
    int heldForPupil() const;
    void pupilGoesOn();

    // Queued draws for rnd() and problemRnd() alike, in the order they are
    // taken; when empty, a seeded generator continues.
    QQueue<double> draws;
    int randomizeCalls = 0; // of either stream

    QDateTime fixedNow = QDateTime(QDate(2026, 12, 12), QTime(10, 0));
    QStringList sounds;
    int beeps = 0;
    int quits = 0;
    QList<QPointer<QWidget>> modals;

    // Answers for the folder and file dialogs, in order; "" (cancelled)
    // when empty. Each dialog's title is recorded.
    QQueue<QString> chosenPaths;
    QStringList fileDialogs;

    // Pending single-shot timers; fired by fireTimers() or at once when
    // `immediateTimers` is set.
    bool immediateTimers = false;
    int pendingTimers() const;
    // Fires every pending timer (and the ones they start), up to `rounds`.
    void fireTimers(int rounds = 10);

    m6::MsgResult message(QWidget* parent, const QString& text, const QString& title,
                          m6::MsgButtons buttons, m6::MsgIcon icon) override;
    void pause(int ms, QObject* context, std::function<void()> then) override;
    void singleShot(int ms, QObject* context, std::function<void()> fn) override;
    void waitForPupil(QObject* context, std::function<void()> goOn) override;
    double rnd() override;
    void randomize() override;
    double problemRnd() override { return rnd(); }
    void randomizeProblems() override { randomize(); }
    QDateTime now() override;
    void playSound(const QString& path) override;
    void beep() override;
    void quit() override;
    void execModal(QWidget* w) override;
    QString chooseFolder(QWidget* parent, const QString& title, const QString& start) override;
    QString chooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                           const QString& filter) override;
    QString chooseOpenFile(QWidget* parent, const QString& title, const QString& start,
                           const QString& filter) override;

    // The last message's text, or "" when none was shown.
    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.last().text; }

private:
    struct Pending {
        QPointer<QObject> context;
        bool hadContext;
        std::function<void()> fn;
    };
    QList<Pending> timers_;
    QList<Pending> pupil_;
    quint64 state_ = 0x2545F4914F6CDD1DULL;
};

// Installs a TestSeams for the lifetime of the object.
class ScopedSeams {
public:
    ScopedSeams();
    ~ScopedSeams();
    TestSeams& operator*() { return seams_; }
    TestSeams* operator->() { return &seams_; }

private:
    TestSeams seams_;
};

} // namespace m6test
