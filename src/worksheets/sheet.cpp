#include "worksheets/sheet.h"

#include "fractions/checker.h"
#include "fractions/hints.h"
#include "fractions/problemset.h"
#include "fractions/topics.h"
#include "metric/topics.h"
#include "problem/rules.h"
#include "shell/coreseams.h"
#include "shell/paths.h"
#include "shell/topics.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace m6::worksheets {

namespace {

int kind_of(int topic) {
    return fractions::kind_of_topic(topic);
}

Item two_term_item(int kind, const fractions::Fields& f, int line) {
    Item it;
    it.family = Family::Fraction;
    it.line = line;
    it.terms.append(Term{f[0], f[1], f[2]});
    if (fractions::whole_number_second_term(kind))
        it.terms.append(Term{f[5], 0, 0}); // the drill shows n level with the operator
    else
        it.terms.append(Term{f[3], f[4], f[5]});
    it.ops.append(fractions::operator_for_kind(kind));
    it.answer = fractions::StoredAnswer{f[6], f[7], f[8]};
    it.yakubun1 = f[9];
    it.yakubun2 = f[10];
    const fractions::TwoTermOperands o{f[0], f[1], f[2], f[3], f[4], f[5]};
    if (const auto h = fractions::kakeru_hinto2(kind, o, it.yakubun1, it.yakubun2))
        it.cancelled = *h;
    return it;
}

Item three_term_item(const fractions::Fields& f, int line) {
    Item it;
    it.family = Family::ThreeTerm;
    it.line = line;
    it.terms.append(Term{0, f[0], f[1]});
    it.terms.append(Term{0, f[2], f[3]});
    it.terms.append(Term{0, f[4], f[5]});
    it.ops.append(fractions::operator_text(f[9]));
    it.ops.append(fractions::operator_text(f[10]));
    it.answer = fractions::StoredAnswer{f[6], f[7], f[8]};
    return it;
}

// The lines of the set a sheet may use: those present among lines 1..20 and
// not blank (a blank line would be a problem without numbers).
bool usable(const fractions::ProblemLines& pl, int index) {
    return index < pl.linesInFile && !pl.lines[static_cast<std::size_t>(index)].trimmed().isEmpty();
}

int digits(int n) {
    return static_cast<int>(QString::number(n).size());
}

AnswerRoom set_room(const fractions::ProblemLines& pl) {
    AnswerRoom room;
    for (int i = 0; i < fractions::kPoolSize; ++i) {
        if (!usable(pl, i))
            continue;
        const fractions::Fields f = fractions::read_fields(pl.lines[static_cast<std::size_t>(i)]);
        const fractions::StoredAnswer a{f[6], f[7], f[8]};
        if (a.seisuu != 0 || a.bunbo == 0)
            room.whole = std::max(room.whole, digits(a.seisuu));
        if (a.bunbo != 0)
            room.fraction = std::max({room.fraction, digits(a.bunbo), digits(a.bunsi)});
    }
    return room;
}

// The longest answer of a metric topic: in every size class the count's
// first and last values, where its number of digits and of places is
// largest.
int longest_metric_answer(const metric::Generator& g) {
    int longest = 0;
    for (int kumi = 0; kumi < static_cast<int>(g.pairs.size()); ++kumi) {
        const metric::UnitPair& pair = g.pairs[static_cast<std::size_t>(kumi)];
        for (int keta = 0; keta < g.ketaCount; ++keta) {
            const metric::SizeClass* c = metric::size_class(pair, keta);
            if (c == nullptr)
                continue;
            auto measure = [&](int n) {
                const metric::Problem p =
                    metric::make_problem(g, kumi, keta, static_cast<long long>(c->step) * n);
                longest = std::max(longest, static_cast<int>(metric_answer(p).size()));
            };
            for (int n = c->lo; n <= std::min(c->hi, c->lo + 12); ++n)
                measure(n);
            for (int n = std::max(c->lo, c->hi - 12); n <= c->hi; ++n)
                measure(n);
        }
    }
    return longest;
}

// The generated problems already on earlier sheets. A sheet takes problems
// none of them had while there are any; once every problem has been used, a
// new round starts, so copies differ as much as the topic's problems allow.
class Spread {
public:
    bool fresh(const QString& key) const { return !used_.contains(key); }
    void take(const QString& key) { used_.insert(key); }
    // Every problem has been used: start again, counting the sheet under way.
    void newRound(const QSet<QString>& onThisSheet) { used_ = onThisSheet; }
    qsizetype size() const { return used_.size(); }

private:
    QSet<QString> used_;
};

struct SetDraw {
    std::optional<QString> error;
    bool refused = false;
};

SetDraw draw_from_set(const Request& r, Family family, QVector<Sheet>& sheets, AnswerRoom& room) {
    const int kind = kind_of(r.topic);
    const QString file = fractions::problem_file_for_kind(kind);
    // A set the checker passes has exactly this many problems, and no sheet
    // repeats one.
    if (r.count > fractions::kPoolSize)
        return {QStringLiteral("この問題は１まい %1 問までです（問題のファイル「%2」の問題の数）。"
                               "%3 問は作れません。 / A sheet of this topic holds at most %1 "
                               "problems (those of its problem file %2); %3 cannot be made.")
                    .arg(fractions::kPoolSize)
                    .arg(file)
                    .arg(r.count),
                true};
    const QString path = paths::resource(QStringLiteral("problems/") + file);
    const fractions::ProblemLines pl = fractions::load_problem_lines(path);
    if (pl.status != fractions::LoadStatus::Ok)
        return {QStringLiteral("問題のファイル「%1」が読めません。 / Cannot read the problem file "
                               "%1.")
                    .arg(file),
                false};
    // A key printed from a faulty line would mark a right answer wrong: a
    // set the checker rejects makes no sheet at all.
    const fractions::FileReport report = fractions::check_file(path, kind);
    if (!report.ok())
        return {QStringLiteral("問題のファイル「%1」にまちがいがあるので、プリントを作りません。 "
                               "/ The problem file %1 has faults; no sheet was made.\n%2")
                    .arg(file, fractions::faults_text(report)),
                false};
    bool any = false;
    for (int i = 0; i < fractions::kPoolSize; ++i)
        any = any || usable(pl, i);
    if (!any)
        return {QStringLiteral("問題のファイル「%1」に問題がありません。 / The problem file %1 "
                               "holds no problem.")
                    .arg(file),
                false};
    room = set_room(pl);
    // How many earlier sheets have each line: a sheet takes the lines used
    // least, so copies share as few problems as the set allows.
    QHash<int, int> uses;
    for (Sheet& s : sheets) {
        // Each sheet is a drill's draw: its own order of the twenty lines,
        // of which it takes the least used first, in that order.
        const fractions::Order order = fractions::shuffle_order();
        QVector<int> lines;
        for (const qint16 index : order)
            if (usable(pl, index))
                lines.append(index);
        std::stable_sort(lines.begin(), lines.end(),
                         [&uses](int a, int b) { return uses.value(a) < uses.value(b); });
        for (const int index : lines) {
            if (s.items.size() >= r.count)
                break;
            const fractions::Fields f =
                fractions::read_fields(pl.lines[static_cast<std::size_t>(index)]);
            s.items.append(family == Family::Fraction ? two_term_item(kind, f, index + 1)
                                                      : three_term_item(f, index + 1));
            ++uses[index];
        }
    }
    return {};
}

Item generated_item(const ProblemRules& rules) {
    const Problem drawn = rules.draw();
    Item it;
    it.family = drawn.family();
    if (const RatioProblem* p = drawn.as<RatioProblem>()) {
        // The drill's text keeps a sign place before whole numbers;
        // on paper one space either side of the colon reads best.
        it.ratio = p->mondai.simplified();
        it.kotae1 = p->kotae1;
        it.kotae2 = p->kotae2;
    } else if (const MetricProblem* m = drawn.as<MetricProblem>()) {
        it.metric = *m;
    }
    return it;
}

// Draws that may be spent looking for a problem no earlier sheet had, and
// for one not yet on this sheet. The generators favour some problems, so a
// few misses do not yet mean the topic has run out.
constexpr int kFreshTries = 64;
constexpr int kNewTries = 512;

void draw_generated(const Request& r, const ProblemRules& rules, QVector<Sheet>& sheets,
                    AnswerRoom& room) {
    const metric::Generator* g = metric::generator_of_topic(r.topic);
    // Each term of a simplest ratio is 1 to 10.
    room.text = g != nullptr ? longest_metric_answer(*g) : 2;
    Spread spread;
    for (Sheet& s : sheets) {
        QSet<QString> onThisSheet;
        for (int i = 0; i < r.count; ++i) {
            Item it = generated_item(rules);
            QString key = problem_key(it);
            int tries = 1;
            while (!spread.fresh(key) && tries < kFreshTries) {
                it = generated_item(rules);
                key = problem_key(it);
                ++tries;
            }
            if (!spread.fresh(key)) {
                spread.newRound(onThisSheet);
                for (tries = 0; onThisSheet.contains(key) && tries < kNewTries; ++tries) {
                    it = generated_item(rules);
                    key = problem_key(it);
                }
            }
            onThisSheet.insert(key);
            spread.take(key);
            s.items.append(it);
        }
    }
}

} // namespace

std::optional<Family> family_of(int topic) {
    const ProblemRules* rules = problem_rules(topic);
    // A topic whose problems are neither drawn nor in a set of its own has
    // nothing to print.
    if (rules == nullptr || (!rules->draw && fractions::kind_of_topic(topic) == 0))
        return std::nullopt;
    return rules->family;
}

namespace {
int first_printable() {
    for (int topic : topics_with_problems())
        if (family_of(topic))
            return topic;
    return 0;
}
int last_printable() {
    int last = 0;
    for (int topic : topics_with_problems())
        if (family_of(topic))
            last = topic;
    return last;
}
} // namespace

QString not_printable(int topic) {
    return QStringLiteral("%1 番はプリントにできません (%2 から %3 まで)。 / Topic %1 cannot be "
                          "printed (%2 to %3 can).")
        .arg(topic)
        .arg(first_printable())
        .arg(last_printable());
}

QString printable_topics() {
    return QStringLiteral("%1-%2").arg(first_printable()).arg(last_printable());
}

bool printable_topic(int topic) {
    return family_of(topic).has_value();
}

QString metric_answer(const metric::Problem& problem) {
    // A same-size volume answer is held as the drill's text ("12.30"),
    // which the drill takes as 12.3 like any other way of writing it.
    if (problem.held == metric::Held::Text)
        return metric::shortest(problem.text.toDouble());
    return metric::answer_text(problem);
}

QString problem_key(const Item& it) {
    switch (it.family) {
    case Family::Ratio:
        return it.ratio;
    case Family::Metric:
        return it.metric.mondai.simplified() + QLatin1Char('|') + it.metric.kotaeTani;
    case Family::Fraction:
    case Family::ThreeTerm:
        break;
    }
    QString key;
    for (int i = 0; i < it.terms.size(); ++i) {
        const Term& t = it.terms.at(i);
        key +=
            QStringLiteral("%1 %2/%3 %4 ").arg(t.whole).arg(t.num).arg(t.den).arg(it.ops.value(i));
    }
    return key;
}

QString instruction(int topic) {
    const std::optional<Family> family = family_of(topic);
    if (!family)
        return QString();
    const fractions::KindRow* kind = fractions::kind_row_of_topic(topic);
    const QString lowest = QStringLiteral("答えは約分し、仮分数は帯分数か整数にしましょう。");
    switch (*family) {
    case Family::Fraction:
        return (kind != nullptr && kind->division() ? QStringLiteral("わり算をしましょう。")
                                                    : QStringLiteral("かけ算をしましょう。")) +
               lowest;
    case Family::ThreeTerm:
        return (kind != nullptr && kind->productsOnly
                    ? QStringLiteral("計算をしましょう。")
                    : QStringLiteral("× と ÷ を先に計算しましょう。")) +
               lowest;
    case Family::Ratio:
        return QStringLiteral("いちばん簡単な整数の比にしましょう。");
    case Family::Metric:
        return QStringLiteral("（　）にあてはまる数を書きましょう。");
    }
    return QString();
}

QString paper_unit(const QString& drillUnit) {
    QString u = drillUnit.normalized(QString::NormalizationForm_KC).trimmed();
    if (u.startsWith(QStringLiteral("平方")))
        return u.mid(2) + QChar(0x00B2);
    if (u.startsWith(QStringLiteral("立方")))
        return u.mid(2) + QChar(0x00B3);
    if (u == QLatin1String("KL"))
        return QStringLiteral("kL");
    return u;
}

quint64 new_seed() {
    return static_cast<quint64>(core_seams().now().toMSecsSinceEpoch() % 1000000);
}

BuildResult build(const Request& request) {
    const std::optional<Family> family = family_of(request.topic);
    if (!family)
        return BuildResult{std::nullopt, not_printable(request.topic), true};
    Worksheets w;
    w.request = request;
    w.family = *family;
    w.title = topic_title(request.topic);
    w.sheets.resize(request.copies);
    for (int i = 0; i < request.copies; ++i)
        w.sheets[i].number = i + 1;

    // Drawn from the request's seed, then the run's source put back where it
    // stood: the drills go on drawing as if no sheet had been made (under a
    // teacher's --seed, the same problems as its sample).
    const CoreSeams::Position before = core_seams().position();
    core_seams().setSeed(request.seed);
    SetDraw drawn;
    const ProblemRules& rules = *problem_rules(request.topic);
    if (rules.draw)
        draw_generated(request, rules, w.sheets, w.room);
    else
        drawn = draw_from_set(request, *family, w.sheets, w.room);
    core_seams().setPosition(before);
    if (drawn.error)
        return BuildResult{std::nullopt, *drawn.error, drawn.refused};
    return BuildResult{w, QString(), false};
}

} // namespace m6::worksheets
