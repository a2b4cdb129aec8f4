#pragma once
// A made-up class for the benchmarks: LEARNERS learners with RECORDS
// records each, their books and their roster, in one data folder.

#include "areas/topic.h"
#include "fractions/topics.h"
#include "learners/roster.h"
#include "metric/topics.h"
#include "results/kekkafile.h"
#include "shell/topics.h"
#include "typed/hi.h"

#include <QDate>
#include <QDir>
#include <QStringList>

namespace m6bench {

// The menu's topics, as each subsystem adds its own when the program starts:
// the books name them by their titles.
inline void put_topics_on_menu() {
    m6::fractions::register_topics();
    m6::hi::register_topic();
    m6::metric::register_topics();
    m6::areas::register_topic();
}

// Writes the class into `dir` (which exists); the names start at `first`,
// so the folders of a school do not share a learner. False on a failed write.
inline bool make_class(const QString& dir, int learners, int records, int first = 1) {
    QStringList names;
    for (int l = 0; l < learners; ++l) {
        const QString name = QStringLiteral("がくしゅうしゃ%1").arg(first + l);
        names << name;
        QList<m6::results::Record> book;
        for (int r = 0; r < records; ++r) {
            const QDate day = QDate(2026, 4, 6).addDays(r * 2 + l % 3);
            book.append({name, m6::results::date_field(day), m6::results::kGrade,
                         m6::topic_title((r + l) % 15 + 1),
                         m6::results::score_field((r * 7 + l) % 11)});
        }
        if (!m6::results::write_kekka_file(
                QDir(dir).filePath(*m6::results::personal_file_name(name)), book))
            return false;
    }
    return m6::learners::write_roster_file(QDir(dir).filePath(QStringLiteral("s6siyou.dat")),
                                           names) &&
           m6::results::write_kekka_file(QDir(dir).filePath(QStringLiteral("s6seiseki.dat")), {});
}

} // namespace m6bench
