#pragma once
// Screens are made on demand from factories registered at start-up. A screen
// that leads to another asks the navigator to show it, then closes itself.

#include "shell/topics.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <functional>

class QWidget;

namespace m6 {

using ScreenFactory = std::function<QWidget*()>;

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

    // Topic index (as in the menu list, see topics.h) -> screen name.
    void setTopicScreen(int index, const QString& name);
    QString topicScreen(int index) const;

    // Forgets every registration (tests).
    void clear();

private:
    QHash<QString, ScreenFactory> factories_;
    QVector<QString> topics_ = QVector<QString>(topic_count());
};

// Starts the topic `PASS::bangou` exactly as the menu's start button and the
// score screen's repeat do: shows its screen, then, for a topic with a
// problem-set kind (the fraction topics), sets `PASS::syurui` to that kind.
// Returns the screen shown.
QWidget* start_topic();

} // namespace m6
