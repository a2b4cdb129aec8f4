#include "overview/chartdata.h"

#include "shell/topics.h"

namespace m6::overview {

QString topic_label(int n) {
    return QString::number(n) + QLatin1Char('.') + topic_short_titles().value(n - 1);
}

namespace {
QDateTime midnight(const QDate& day) {
    return QDateTime(day, QTime(0, 0), Qt::UTC);
}

using DayScores = QList<std::pair<QDate, double>>;

// The points of one line from its records' days and scores. Records of one
// day keep the order they were made in.
QList<ChartPoint> spread(DayScores scores) {
    std::stable_sort(scores.begin(), scores.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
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

bool charted(const Entry& e) {
    return e.score && e.topic >= 1 && e.topic <= topic_span();
}

ChartLine meanLine(const QMap<QDate, std::pair<double, int>>& days) {
    ChartLine line{kMeanLine, {}, true};
    for (auto day = days.cbegin(); day != days.cend(); ++day)
        line.points << ChartPoint{midnight(day.key()).addSecs(12 * 3600),
                                  day.value().first / day.value().second};
    return line;
}
} // namespace

ChartMaker::ChartMaker(const Gathered& g) : g_(g) {
    // Entries come grouped by learner.
    for (qsizetype i = 0; i < g.entries.size(); ++i) {
        const Entry& e = g.entries.at(i);
        auto it = spans_.find(e.learner);
        if (it == spans_.end())
            spans_.insert(e.learner, {i, i + 1});
        else
            it->second = i + 1;
        // The shared book's records without a name are nobody's: not in
        // the class's mean (as in the table).
        if (charted(e) && e.date.isDay() && e.learner != kEveryone) {
            auto& cell = classDays_[e.topic][e.date.day];
            cell.first += *e.score;
            cell.second += 1;
        }
    }
}

ChartData ChartMaker::make(const ChartSelection& s) const {
    ChartData d;
    auto usable = [&d](const Entry& e) {
        if (!charted(e))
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
        QMap<int, DayScores> byTopic;
        const auto span = spans_.value(s.learner, {0, 0});
        for (qsizetype i = span.first; i < span.second; ++i) {
            const Entry& e = g_.entries.at(i);
            if (usable(e))
                byTopic[e.topic] << std::pair{e.date.day, double(*e.score)};
        }
        QMap<QDate, std::pair<double, int>> mean;
        for (auto it = byTopic.cbegin(); it != byTopic.cend(); ++it) {
            d.lines << ChartLine{topic_label(it.key()), spread(it.value())};
            const auto& days = classDays_.value(it.key());
            for (auto day = days.cbegin(); day != days.cend(); ++day) {
                auto& m = mean[day.key()];
                m.first += day.value().first;
                m.second += day.value().second;
            }
        }
        if (!d.lines.isEmpty())
            d.lines << meanLine(mean);
        break;
    }
    case ChartSelection::Topic: {
        d.title = topic_title(s.topic);
        QHash<QString, DayScores> byLearner;
        for (const Entry& e : g_.entries)
            if (e.topic == s.topic && usable(e))
                byLearner[e.learner] << std::pair{e.date.day, double(*e.score)};
        for (const QString& learner : g_.learners) {
            const auto it = byLearner.constFind(learner);
            if (it != byLearner.cend())
                d.lines << ChartLine{learner, spread(it.value())};
        }
        if (!d.lines.isEmpty() && classDays_.contains(s.topic))
            d.lines << meanLine(classDays_.value(s.topic));
        break;
    }
    case ChartSelection::Class: {
        d.title = QStringLiteral("クラス全体（その日の平均）");
        for (const Entry& e : g_.entries)
            usable(e);
        for (auto t = classDays_.cbegin(); t != classDays_.cend(); ++t) {
            ChartLine line = meanLine(t.value());
            line.name = topic_label(t.key());
            line.mean = false;
            d.lines << line;
        }
        break;
    }
    }
    return d;
}

ChartData chart_data(const Gathered& g, const ChartSelection& s) {
    return ChartMaker(g).make(s);
}

} // namespace m6::overview
