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

void Navigator::setTopicScreen(int index, const QString& name) {
    if (index >= 0 && index < topics_.size())
        topics_[index] = name;
}

QString Navigator::topicScreen(int index) const {
    return index >= 0 && index < topics_.size() ? topics_.at(index) : QString();
}

void Navigator::clear() {
    factories_.clear();
    commands_.clear();
    topics_ = QVector<QString>(topic_count());
}

QWidget* start_topic() {
    const int index = PASS::bangou;
    QWidget* w = Navigator::instance().show(Navigator::instance().topicScreen(index));
    // The fraction drills read the kind only when their opening timer fires,
    // so it is set after the screen has been shown.
    if (const Topic* t = topic_at(index); t != nullptr && t->kind != 0)
        PASS::syurui = static_cast<qint16>(t->kind);
    return w;
}

QWidget* hand_over_to_topic(int index) {
    PASS::bangou = static_cast<qint16>(index);
    if (QWidget* w = start_topic())
        return w;
    return Navigator::instance().show(screens::frmhyosi);
}

} // namespace m6
