#include "shell/topics.h"

#include <algorithm>

namespace m6 {

namespace {
std::vector<Topic>& table() {
    static std::vector<Topic> rows;
    return rows;
}
} // namespace

void add_topic(const Topic& topic) {
    std::vector<Topic>& rows = table();
    remove_topic(topic.number);
    const auto at = std::find_if(rows.begin(), rows.end(),
                                 [&topic](const Topic& t) { return t.number > topic.number; });
    rows.insert(at, topic);
}

void remove_topic(int number) {
    std::vector<Topic>& rows = table();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [number](const Topic& t) { return t.number == number; }),
               rows.end());
}

const std::vector<Topic>& topics() {
    return table();
}

int topic_count() {
    return static_cast<int>(table().size());
}

const Topic* topic_numbered(int number) {
    for (const Topic& t : table())
        if (t.number == number)
            return &t;
    return nullptr;
}

int row_of_topic(int number) {
    const std::vector<Topic>& rows = table();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].number == number)
            return static_cast<int>(i);
    return -1;
}

int topic_in_row(int row) {
    const std::vector<Topic>& rows = table();
    return row >= 0 && row < static_cast<int>(rows.size())
               ? rows[static_cast<std::size_t>(row)].number
               : 0;
}

QStringList topic_titles() {
    QStringList l;
    for (const Topic& t : table())
        l << t.title;
    return l;
}

QStringList topic_short_titles() {
    QStringList l;
    for (const Topic& t : table())
        l << t.shortTitle;
    return l;
}

QString topic_title(int number) {
    const Topic* t = topic_numbered(number);
    return t != nullptr ? t->title : QString::number(number);
}

} // namespace m6
