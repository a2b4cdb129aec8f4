// Shows the class overview over a made-up class, to look at it on a real
// screen and for the screenshots (not run by CTest):
//   overview_harness [TOPIC]         the chart of menu topic TOPIC (default 11)
//   overview_harness --learner NAME  the chart of one learner
//   ... --from yyyy-mm-dd --to yyyy-mm-dd   with the period set
//   overview_harness --write DIR     only writes the class's books into DIR
// The data folder is a fresh temporary one each time.

#include "learners/readings.h"
#include "learners/roster.h"
#include "overview/frmyousu.h"
#include "results/kekkafile.h"
#include "review/reviewfile.h"
#include "shell/fonts.h"
#include "shell/paths.h"
#include "shell/topics.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    m6::install_fonts();
    QTemporaryDir data;
    m6::paths::setResourceDir(QStringLiteral(M6_SOURCE_DATA_DIR));
    const QStringList args = app.arguments();
    auto option = [&](const QString& name) {
        const qsizetype at = args.indexOf(name);
        return at > 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
    };
    const QString writeTo = option(QStringLiteral("--write"));
    m6::paths::setDataDir(writeTo.isEmpty() ? data.path() : writeTo);

    const QStringList names = {"しおん", "あおい",   "佐藤 いつき", "うた",
                               "えま",   "おうすけ", "かいと",      "きらら",
                               "くるみ", "けんた",   "こはる",      "山本 さくら"};
    // Readings from the school's class list, for 五十音順.
    m6::learners::LearnerInfos infos;
    infos.insert(QStringLiteral("佐藤 いつき"), {QStringLiteral("さとう いつき"), {}});
    infos.insert(QStringLiteral("山本 さくら"), {QStringLiteral("やまもと さくら"), {}});
    m6::learners::write_learner_infos(m6::paths::dataDir(), infos);
    m6::learners::write_roster_file(m6::paths::data(QStringLiteral("s6siyou.dat")), names);
    for (int l = 0; l < names.size(); ++l) {
        QList<m6::results::Record> records;
        for (int r = 0; r < 24; ++r) {
            const int topic = (r / 3 + l) % 13;
            // Each learner gets better with practice, some faster than others.
            const int seikaisu = std::clamp(3 + r / (2 + l % 3) + (r * 5 + l) % 3 - l % 4, 0, 10);
            records.append({names.at(l),
                            m6::results::date_field(QDate(2026, 10, 5).addDays(r * 2 + l % 2)),
                            m6::results::kGrade, m6::topic_titles().at(topic),
                            m6::results::score_field(seikaisu)});
        }
        m6::results::write_kekka_file(
            m6::paths::data(*m6::results::personal_file_name(names.at(l))), records);
    }
    // Two pupils who typed their names into the shared book, and records
    // without a name.
    QList<m6::results::Record> shared;
    for (int r = 0; r < 10; ++r)
        shared.append({r % 3 == 0   ? QString()
                       : r % 3 == 1 ? QStringLiteral("たける")
                                    : QStringLiteral("みお"),
                       m6::results::date_field(QDate(2026, 10, 8).addDays(r * 3)),
                       m6::results::kGrade, m6::topic_titles().at(10 + r % 2),
                       m6::results::score_field(5 + r / 2)});
    m6::results::write_kekka_file(m6::paths::data(QStringLiteral("s6seiseki.dat")), shared);

    // Missed problems kept for review, so that the frequent mistakes show.
    const QStringList methods = {"no_flip",          "left_to_right",
                                 "ratio_one_term",   "metric_power_of_ten",
                                 "whole_times_both", "area_length_factor"};
    for (int l = 0; l < names.size(); l += 2) {
        QList<m6::review::Item> kept;
        for (int k = 0; k < 3 + l % 5; ++k) {
            m6::review::Item item;
            item.topic = 1 + (k + l) % 15;
            item.problem = QStringLiteral("q%1").arg(k);
            item.answer = {QStringLiteral("1")};
            item.method = methods.at((k * k + l) % (2 + l % 4));
            item.missed = QDate(2026, 11, 1).addDays(k);
            kept << item;
        }
        m6::review::write_review_file(
            m6::paths::data(*m6::review::review_file_name(true, names.at(l))), kept);
    }

    // A learner who has only done reviews so far.
    {
        QList<m6::results::Record> reviews;
        for (int r = 0; r < 3; ++r)
            reviews.append({QStringLiteral("そら"),
                            m6::results::date_field(QDate(2026, 10, 20).addDays(r * 4)),
                            m6::results::kGrade, QStringLiteral("ふくしゅう"),
                            m6::results::score_field(6 + r)});
        QStringList all = names;
        all << QStringLiteral("そら");
        m6::learners::write_roster_file(m6::paths::data(QStringLiteral("s6siyou.dat")), all);
        m6::results::write_kekka_file(
            m6::paths::data(*m6::results::personal_file_name(QStringLiteral("そら"))), reviews);
    }
    if (!writeTo.isEmpty())
        return 0;

    auto* w = new m6::overview::Frmyousu;
    const QString learner = option(QStringLiteral("--learner"));
    const int topic = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    if (!learner.isEmpty())
        w->chooseChart({m6::overview::ChartSelection::Learner, learner, 0});
    else
        w->chooseChart({m6::overview::ChartSelection::Topic, {}, topic > 0 ? topic : 11});
    const QDate from = QDate::fromString(option(QStringLiteral("--from")), Qt::ISODate);
    const QDate to = QDate::fromString(option(QStringLiteral("--to")), Qt::ISODate);
    if (from.isValid() && to.isValid()) {
        w->findChild<QDateEdit*>(QStringLiteral("datfrom"))->setDate(from);
        w->findChild<QDateEdit*>(QStringLiteral("datto"))->setDate(to);
        w->findChild<QCheckBox*>(QStringLiteral("chkkikan"))->setChecked(true);
    }
    w->show();
    return app.exec();
}
