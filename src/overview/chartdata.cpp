#include "overview/chartdata.h"

#include "shell/topics.h"

#include <QMap>

namespace m6::overview {

QString topic_label(int n) {
    return QString::number(n) + QLatin1Char('.') + topic_short_titles().value(n - 1);
}

namespace {
QDateTime midnight(const QDate& day) {
    return QDateTime(day, QTime(0, 0), Qt::UTC);
}

// The points of one line from its records' days and scores, in date order.
QList<ChartPoint> spread(const QList<std::pair<QDate, double>>& scores) {
    QList<ChartPoint> out;
    for (qsizetype i = 0; i < scores.size();) {
        qsizetype j = i;
        while (j < scores.size() && scores.at(j).first == scores.at(i).first)
            ++j;
        const qint64 n = j - i;
        for (qsizetype k = i; k < j; ++k) {
            const qint64 step = 24 * 3600 * (k - i + 1) / (n + 1);
            out << ChartPoint{midnight(scores.at(k).first).addSecs(step), scores.at(k).second};
        }
        i = j;
    }
    return out;
}
} // namespace

ChartData chart_data(const Gathered& g, const ChartSelection& s) {
    ChartData d;
    // Entries are by learner, then by date.
    auto usable = [&d](const Entry& e) {
        if (!e.score || e.topic < 1 || e.topic > kTopics)
            return false;
        if (!e.date.isDay()) {
            ++d.undated;
            return false;
        }
        return true;
    };
    switch (s.kind) {
    case ChartSelection::Learner: {
        d.title = s.learner;
        QMap<int, QList<std::pair<QDate, double>>> byTopic;
        for (const Entry& e : g.entries)
            if (e.learner == s.learner && usable(e))
                byTopic[e.topic] << std::pair{e.date.day, double(*e.score)};
        for (auto it = byTopic.cbegin(); it != byTopic.cend(); ++it)
            d.lines << ChartLine{topic_label(it.key()), spread(it.value())};
        break;
    }
    case ChartSelection::Topic: {
        d.title = topic_titles().value(s.topic - 1);
        for (const QString& learner : g.learners) {
            QList<std::pair<QDate, double>> scores;
            for (const Entry& e : g.entries)
                if (e.learner == learner && e.topic == s.topic && usable(e))
                    scores << std::pair{e.date.day, double(*e.score)};
            if (!scores.isEmpty())
                d.lines << ChartLine{learner, spread(scores)};
        }
        break;
    }
    case ChartSelection::Class: {
        d.title = QStringLiteral("クラス全体（その日の平均）");
        QMap<int, QMap<QDate, std::pair<double, int>>> sums;
        for (const Entry& e : g.entries) {
            if (!usable(e))
                continue;
            auto& cell = sums[e.topic][e.date.day];
            cell.first += *e.score;
            cell.second += 1;
        }
        for (auto t = sums.cbegin(); t != sums.cend(); ++t) {
            ChartLine line{topic_label(t.key()), {}};
            for (auto day = t.value().cbegin(); day != t.value().cend(); ++day)
                line.points << ChartPoint{midnight(day.key()).addSecs(12 * 3600),
                                          day.value().first / day.value().second};
            d.lines << line;
        }
        break;
    }
    }
    return d;
}

} // namespace m6::overview
