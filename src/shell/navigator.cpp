#include "shell/navigator.h"

#include "shell/pass.h"
#include "shell/screens.h"
#include "shell/seams.h"
#include "shell/topics.h"

#include <QWidget>

namespace m6 {

Navigator& Navigator::instance() {
    static Navigator navigator;
    return navigator;
}

void Navigator::add(const QString& name, ScreenFactory factory) {
    factories_.insert(name, std::move(factory));
}

bool Navigator::has(const QString& name) const {
    return factories_.contains(name);
}

QWidget* Navigator::create(const QString& name) {
    const auto it = factories_.constFind(name);
    if (it == factories_.constEnd())
        return nullptr;
    QWidget* w = (*it)();
    if (w != nullptr) {
        // A screen is unloaded when it is left; nothing of it outlives its window.
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (w->objectName().isEmpty())
            w->setObjectName(name);
    }
    return w;
}

QWidget* Navigator::show(const QString& name) {
    QWidget* w = create(name);
    if (w != nullptr)
        w->show();
    return w;
}

void Navigator::exec(const QString& name) {
    QWidget* w = create(name);
    if (w != nullptr)
        seams().execModal(w);
}

void Navigator::addCommand(const QString& name, MenuCommand command) {
    commands_.insert(name, std::move(command));
}

bool Navigator::available(const QString& name) const {
    const auto it = commands_.constFind(name);
    return it != commands_.constEnd() && it->available && it->available();
}

bool Navigator::run(const QString& name, QWidget* from) {
    const auto it = commands_.constFind(name);
    if (it == commands_.constEnd() || !it->run)
        return false;
    // A copy: the command may register or clear commands while it runs.
    const MenuCommand command = *it;
    return command.run(from);
}

void Navigator::whenTopicStarts(const QString& screen, std::function<void(int)> hook) {
    starts_.insert(screen, std::move(hook));
}

void Navigator::topicStarted(const QString& screen, int topic) const {
    const auto it = starts_.constFind(screen);
    if (it != starts_.constEnd() && *it)
        (*it)(topic);
}

void Navigator::clear() {
    factories_.clear();
    commands_.clear();
    starts_.clear();
}

int current_topic() {
    return topic_in_row(PASS::bangou);
}

QWidget* start_topic() {
    const Topic* t = topic_numbered(topic_in_row(PASS::bangou));
    if (t == nullptr)
        return nullptr;
    Navigator& nav = Navigator::instance();
    QWidget* w = nav.show(t->screen);
    // The fraction drills read the kind only when their opening timer fires,
    // so it is set after the screen has been shown.
    nav.topicStarted(t->screen, t->number);
    return w;
}

QWidget* hand_over_to_topic(int topic) {
    PASS::bangou = static_cast<qint16>(row_of_topic(topic));
    if (QWidget* w = start_topic())
        return w;
    return Navigator::instance().show(screens::frmhyosi);
}

} // namespace m6
