#include "review/review.h"

#include "problem/rules.h"

namespace m6::review {

namespace {
qsizetype find(const QList<Item>& items, int topic, const QString& problem) {
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).topic == topic && items.at(i).problem == problem)
            return i;
    return -1;
}
} // namespace

void add_wrong(QList<Item>& items, const Item& wrong) {
    const qsizetype at = find(items, wrong.topic, wrong.problem);
    if (at >= 0)
        items.removeAt(at);
    Item kept = wrong;
    kept.answer = kept.answer.mid(0, kMaxAnswerBoxes);
    for (QString& box : kept.answer)
        box.truncate(kMaxAnswerChars);
    kept.rightDays = 0;
    kept.lastRight = QDate();
    items.append(kept);
    while (items.size() > kMaxProblems)
        items.removeFirst();
}

bool add_right(QList<Item>& items, int topic, const QString& problem, const QDate& today) {
    const qsizetype at = find(items, topic, problem);
    if (at < 0)
        return false;
    Item& item = items[at];
    // A second right answer on the same day shows no more than the first.
    if (item.lastRight != today) {
        ++item.rightDays;
        item.lastRight = today;
    }
    if (item.rightDays >= kRightDays)
        items.removeAt(at);
    return true;
}

QList<Item> choose(const QList<Item>& items, const QDate& today, int count) {
    const auto rank = [&](const Item& item) {
        if (item.rightDays == 0)
            return 0;
        return item.lastRight == today ? 2 : 1;
    };
    QList<Item> chosen;
    for (int r = 0; r <= 2; ++r)
        for (const Item& item : items)
            if (rank(item) == r && chosen.size() < count)
                chosen.append(item);
    return chosen;
}

int drop_unusable(QList<Item>& items, const TopicCheck& topicAvailable) {
    const qsizetype before = items.size();
    items.removeIf([&](const Item& item) {
        if (!problem_from_code(item.topic, item.problem))
            return true;
        return topicAvailable && !topicAvailable(item.topic);
    });
    return static_cast<int>(before - items.size());
}

QList<Problem> review_drill(const QList<Item>& chosen) {
    // The problems of one topic one after another, topics in the order they
    // were chosen: each screen is opened as few times as can be.
    QList<int> order;
    for (const Item& item : chosen)
        if (!order.contains(item.topic))
            order << item.topic;
    QList<Problem> given;
    for (int topic : order)
        for (const Item& item : chosen)
            if (item.topic == topic)
                if (const auto p = problem_from_code(topic, item.problem))
                    given << *p;
    return given;
}

} // namespace m6::review
