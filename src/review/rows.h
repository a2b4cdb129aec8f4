#pragma once
// The kept problems as a pupil reads them in "まちがえた問題を見る": the
// topic, the problem, the answer given, the line on the likely mistake, the
// day it was missed and the right days still needed.

#include "review/review.h"

#include <QList>
#include <QString>

namespace m6::review {

struct Row {
    QString topic;   // the topic's short title
    QString problem; // as the drill showed it ("2/5 ÷ 3/4", "0.05 mは □cm")
    QString answer;  // the wrong answer as written ("1と7/8", "6：9", "0.0005cm")
    QString line;    // the pupil's line, "" when no known mistake
    QString date;    // the day missed, "12月12日"
    QString left;    // "あと２日" / "あと１日"
    bool operator==(const Row&) const = default;
};

// One row a kept problem, newest first.
QList<Row> rows(const QList<Item>& items);

} // namespace m6::review
