#include "worksheets/sheet.h"

#include "fractions/hints.h"
#include "fractions/problemset.h"
#include "shell/coreseams.h"
#include "shell/paths.h"
#include "shell/topics.h"
#include "typed/hi.h"

namespace m6::worksheets {

namespace {

int kind_of(int topic) {
    const Topic* t = topic_numbered(topic);
    return t != nullptr ? t->kind : 0;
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

std::optional<QString> draw_from_set(const Request& r, Family family, QVector<Sheet>& sheets) {
    const int kind = kind_of(r.topic);
    const QString file = fractions::problem_file_for_kind(kind);
    const fractions::ProblemLines pl =
        fractions::load_problem_lines(paths::resource(QStringLiteral("problems/") + file));
    if (pl.status != fractions::LoadStatus::Ok)
        return QStringLiteral("問題のファイル「%1」が読めません。 / Cannot read the problem file "
                              "%1.")
            .arg(file);
    bool any = false;
    for (int i = 0; i < fractions::kPoolSize; ++i)
        any = any || usable(pl, i);
    if (!any)
        return QStringLiteral("問題のファイル「%1」に問題がありません。 / The problem file %1 "
                              "holds no problem.")
            .arg(file);
    for (Sheet& s : sheets) {
        // Each sheet is a drill's draw: its own cyclic order of the twenty
        // lines, of which it takes as many as it needs.
        const fractions::Order order = fractions::shuffle_order();
        for (const qint16 index : order) {
            if (s.items.size() >= r.count)
                break;
            if (!usable(pl, index))
                continue;
            const fractions::Fields f =
                fractions::read_fields(pl.lines[static_cast<std::size_t>(index)]);
            s.items.append(family == Family::Fraction ? two_term_item(kind, f, index + 1)
                                                      : three_term_item(f, index + 1));
        }
    }
    return std::nullopt;
}

void draw_generated(const Request& r, Family family, QVector<Sheet>& sheets) {
    const metric::Generator* g = metric::generator_for(r.topic - 1);
    for (Sheet& s : sheets) {
        for (int i = 0; i < r.count; ++i) {
            Item it;
            it.family = family;
            if (family == Family::Ratio) {
                const hi::Problem p = hi::mondai();
                // The drill's text keeps a sign place before whole numbers;
                // on paper one space either side of the colon reads best.
                it.ratio = p.mondai.simplified();
                it.kotae1 = p.kotae1;
                it.kotae2 = p.kotae2;
            } else {
                it.metric = metric::generate(*g);
            }
            s.items.append(it);
        }
    }
}

} // namespace

std::optional<Family> family_of(int topic) {
    const Topic* t = topic_numbered(topic);
    if (t == nullptr)
        return std::nullopt;
    switch (t->family) {
    case TopicFamily::Fraction:
        return Family::Fraction;
    case TopicFamily::ThreeTerm:
        return Family::ThreeTerm;
    case TopicFamily::Ratio:
        return Family::Ratio;
    case TopicFamily::Metric:
        return Family::Metric;
    case TopicFamily::AreaUnits:
        break;
    }
    return std::nullopt;
}

QString not_printable(int topic) {
    return QStringLiteral("%1 番はプリントにできません (%2 から %3 まで)。 / Topic %1 cannot be "
                          "printed (%2 to %3 can).")
        .arg(topic)
        .arg(first_topic_with_problems())
        .arg(last_topic_with_problems());
}

QString printable_topics() {
    return QStringLiteral("%1-%2").arg(first_topic_with_problems()).arg(last_topic_with_problems());
}

bool printable_topic(int topic) {
    return family_of(topic).has_value();
}

quint64 new_seed() {
    return static_cast<quint64>(core_seams().now().toMSecsSinceEpoch() % 1000000);
}

BuildResult build(const Request& request) {
    const std::optional<Family> family = family_of(request.topic);
    if (!family)
        return BuildResult{std::nullopt, not_printable(request.topic)};
    Worksheets w;
    w.request = request;
    w.family = *family;
    w.title = topic_titles().value(request.topic - 1);
    w.sheets.resize(request.copies);
    for (int i = 0; i < request.copies; ++i)
        w.sheets[i].number = i + 1;

    // Drawn from the request's seed, then the run's source put back where it
    // stood: the drills go on drawing as if no sheet had been made (under a
    // teacher's --seed, the same problems as its sample).
    const CoreSeams::Position before = core_seams().position();
    core_seams().setSeed(request.seed);
    std::optional<QString> error;
    if (*family == Family::Fraction || *family == Family::ThreeTerm)
        error = draw_from_set(request, *family, w.sheets);
    else
        draw_generated(request, *family, w.sheets);
    core_seams().setPosition(before);
    if (error)
        return BuildResult{std::nullopt, *error};
    return BuildResult{w, QString()};
}

} // namespace m6::worksheets
