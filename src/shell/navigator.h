#pragma once
// Screens are made on demand from factories registered at start-up. A screen
// that leads to another asks the navigator to show it, then closes itself.

#include "shell/topics.h"

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace m6 {

using ScreenFactory = std::function<QWidget*()>;

// Something a menu can start that is not one screen (the review of missed
// problems): whether it has anything to do now, and starting it. `run` is
// given the window it is started from and returns true when it started (the
// window then closes).
struct MenuCommand {
    std::function<bool()> available;
    std::function<bool(QWidget* from)> run;
};

class Navigator {
public:
    static Navigator& instance();

    void add(const QString& name, ScreenFactory factory);
    bool has(const QString& name) const;

    // Loads the screen (its constructor is its load) without showing it;
    // nullptr when no such screen is registered.
    QWidget* create(const QString& name);
    // Loads and shows the screen as an ordinary, non-modal window.
    QWidget* show(const QString& name);
    // Loads the screen and runs it as a modal window (through the seams, so a
    // test need not block); returns when it has closed. Does nothing when no
    // such screen is registered.
    void exec(const QString& name);

    void addCommand(const QString& name, MenuCommand command);
    // False when no such command is registered.
    bool available(const QString& name) const;
    bool run(const QString& name, QWidget* from);

    // Something a subsystem does whenever one of its topics is started,
    // after its screen is shown (the fraction drills' problem-set kind).
    void whenTopicStarts(const QString& screen, std::function<void(int topic)> hook);
    void topicStarted(const QString& screen, int topic) const;

    // Forgets every registration (tests).
    void clear();

private:
    QHash<QString, ScreenFactory> factories_;
    QHash<QString, MenuCommand> commands_;
    QHash<QString, std::function<void(int)>> starts_;
};

// Starts the topic of the menu row `PASS::bangou` exactly as the menu's start
// button and the score screen's repeat do: shows the screen the topic names,
// then tells its subsystem (whenTopicStarts). Returns the screen shown.
QWidget* start_topic();

// The menu number of the topic of the menu row `PASS::bangou`.
int current_topic();

// A drill that goes on on another topic's screen (a review): sets
// `PASS::bangou` to the topic's row and starts it as start_topic() does, or
// shows the menu when that topic has no screen. Returns the window shown.
QWidget* hand_over_to_topic(int topic);

} // namespace m6
