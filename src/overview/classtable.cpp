#include "overview/classtable.h"

#include "overview/mistakes.h"
#include "review/review.h"
#include "shell/topics.h"

#include <QHash>

#include <cmath>

namespace m6::overview {

ClassTable make_table(const Gathered& g) {
    ClassTable t;
    QHash<QString, int> row;
    for (const QString& learner : g.learners) {
        row.insert(learner, static_cast<int>(t.rows.size()));
        Row r;
        r.learner = learner;
        t.rows << r;
    }
    // The entries come by date within each learner, so the last score seen
    // is the latest.
    for (const Entry& e : g.entries) {
        Row& r = t.rows[row.value(e.learner)];
        if (e.topic < 1 || e.topic > topic_span()) {
            // A review of missed problems mixes topics: it belongs to no
            // topic's column but to its own.
            if (e.topicTitle == review::kReviewTitle) {
                ++r.reviewDrills;
                r.reviewLast = e.date;
            } else {
                ++t.unknownTopic;
            }
            continue;
        }
        Cell& c = r.cell(e.topic);
        ++c.drills;
        c.last = e.date;
        if (e.score) {
            c.latest = e.score;
            c.best = c.best ? std::max(*c.best, *e.score) : *e.score;
        }
    }
    for (int k = 0; k < topic_span(); ++k) {
        MeanCell& m = t.mean[k];
        double latest = 0;
        double best = 0;
        int scored = 0;
        for (const Row& r : t.rows) {
            const Cell& c = r.cells[k];
            m.drills += c.drills;
            if (c.latest && r.learner != kEveryone) {
                latest += *c.latest;
                best += *c.best;
                ++scored;
            }
        }
        if (scored > 0) {
            m.latest = latest / scored;
            m.best = best / scored;
        }
    }
    t.period = period_text(g.from, g.to);
    for (Row& r : t.rows)
        r.kept = g.kept.value(r.learner);
    // Review work beside the topics: a learner who has only done reviews
    // shows them here rather than a row of nothing.
    QHash<QString, int> reviews;
    QHash<QString, int> kept;
    for (const Row& r : t.rows) {
        reviews.insert(r.learner, r.reviewDrills);
        kept.insert(r.learner, r.kept);
    }
    t.extra << ExtraColumn{kReviewColumn,
                           [reviews](const QString& learner) {
                               const int n = reviews.value(learner);
                               return n > 0 ? QString::number(n) + QStringLiteral("回") : QString();
                           },
                           QStringLiteral("ふくしゅう: まちがえた問題のふくしゅうをした回数 / "
                                          "number of review drills done")};
    t.extra << ExtraColumn{kKeptColumn,
                           [kept](const QString& learner) {
                               const int n = kept.value(learner);
                               return n > 0 ? QString::number(n) + QStringLiteral("問") : QString();
                           },
                           QStringLiteral("のこり: ふくしゅうのために残っている問題の数 / "
                                          "problems still kept for review")};
    t.extra << mistakes_column(g);
    return t;
}

Band band(std::optional<double> score) {
    if (!score)
        return Band::None;
    if (*score < 60)
        return Band::Low;
    if (*score >= 80)
        return Band::High;
    return Band::Middle;
}

namespace {
QString figure(std::optional<double> v) {
    return v ? QString::number(std::lround(*v)) : QStringLiteral("-");
}

QString figures(int drills, std::optional<double> latest, std::optional<double> best) {
    if (drills == 0)
        return kNotYet;
    return figure(latest) + QLatin1Char('/') + figure(best) + QLatin1Char(' ') +
           QString::number(drills) + QStringLiteral("回");
}

std::optional<double> widen(std::optional<int> v) {
    return v ? std::optional<double>(*v) : std::nullopt;
}

bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

int displayWidth(const QString& s) {
    int w = 0;
    for (char32_t c : s.toUcs4())
        w += isWide(c) ? 2 : 1;
    return w;
}

QString padded(const QString& s, int width) {
    return s + QString(std::max(0, width - displayWidth(s)), QLatin1Char(' '));
}
} // namespace

QString cell_text(const Cell& c) {
    return figures(c.drills, widen(c.latest), widen(c.best));
}

QString mean_text(const MeanCell& c) {
    return figures(c.drills, c.latest, c.best);
}

QString table_text(const ClassTable& t) {
    QString out;
    const QStringList& titles = topic_titles();
    out += QStringLiteral("各欄: 最新の得点/最高の得点 回数、まだ: 学習していない / each cell: "
                          "latest/best score, number of drills; まだ: not tried yet\n");
    for (int k = 0; k < topic_span(); ++k)
        out += QStringLiteral("  %1 %2\n").arg(k + 1, 2).arg(titles.at(k));
    for (const ExtraColumn& x : t.extra)
        if (!x.key.isEmpty())
            out += x.key + QLatin1Char('\n');
    if (!t.period.isEmpty())
        out += QStringLiteral("期間 / period: ") + t.period + QLatin1Char('\n');
    out += QLatin1Char('\n');

    QList<QStringList> lines;
    QStringList head{QStringLiteral("学習者")};
    for (int k = 1; k <= topic_span(); ++k)
        head << QString::number(k);
    for (const ExtraColumn& x : t.extra)
        head << x.title;
    lines << head;
    for (const Row& r : t.rows) {
        QStringList line{r.learner};
        for (const Cell& c : r.cells)
            line << cell_text(c);
        for (const ExtraColumn& x : t.extra)
            line << x.text(r.learner).split(QLatin1Char('\n')).join(kLineJoin);
        lines << line;
    }
    QStringList mean{kMeanRow};
    for (const MeanCell& c : t.mean)
        mean << mean_text(c);
    for (qsizetype i = 0; i < t.extra.size(); ++i)
        mean << QString();
    lines << mean;

    QList<int> widths(head.size(), 0);
    for (const QStringList& line : lines)
        for (int i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], displayWidth(line.at(i)));
    for (const QStringList& line : lines) {
        QString text;
        for (int i = 0; i < line.size(); ++i)
            text += (i > 0 ? QStringLiteral("  ") : QString()) + padded(line.at(i), widths.at(i));
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        out += text + QLatin1Char('\n');
    }
    if (t.unknownTopic > 0)
        out += QStringLiteral("\nメニューにない内容の記録: %1 件 / records of a topic not on the "
                              "menu: %1\n")
                   .arg(t.unknownTopic);
    return out;
}

} // namespace m6::overview
