#include "fractions/topics.h"

#include "fractions/checker.h"
#include "fractions/judge.h"
#include "fractions/problemset.h"
#include "problem/rules.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "shell/topics.h"

#include <QFileInfo>

#include <algorithm>

namespace m6::fractions {

namespace {

KindRow two(int topic, const char16_t* title, const char16_t* shortTitle, int kind,
            const char* file, const char16_t* op, bool wholeSecond, bool mixedFirst,
            bool mixedSecond) {
    KindRow r;
    r.topic = topic;
    r.title = QString::fromUtf16(title);
    r.shortTitle = QString::fromUtf16(shortTitle);
    r.kind = kind;
    r.problemFile = QString::fromLatin1(file);
    r.op = QString::fromUtf16(op);
    r.wholeSecond = wholeSecond;
    r.mixedFirst = mixedFirst;
    r.mixedSecond = mixedSecond;
    return r;
}

KindRow three(int topic, const char16_t* title, const char16_t* shortTitle, int kind,
              const char* file, bool productsOnly) {
    KindRow r;
    r.topic = topic;
    r.title = QString::fromUtf16(title);
    r.shortTitle = QString::fromUtf16(shortTitle);
    r.kind = kind;
    r.problemFile = QString::fromLatin1(file);
    r.threeTerm = true;
    r.productsOnly = productsOnly;
    return r;
}

std::vector<KindRow> make_rows() {
    constexpr bool y = true, n = false;
    // topic, title, short title, kind, file, operator, whole second, mixed first, mixed second
    return {
        two(1, u"1.分数のかけ算（真分数×整数）", u"真分数×整数", 12, "mon17", u"×", y, n, n),
        two(2, u"2.分数のかけ算（帯分数×整数）", u"帯分数×整数", 13, "mon22", u"×", y, y, n),
        two(3, u"3.分数のかけ算（真分数×真分数）", u"真分数×真分数", 14, "mon13", u"×", n, n, n),
        two(4, u"4.分数のかけ算（帯分数×帯分数）", u"帯分数×帯分数", 15, "mon14", u"×", n, y, y),
        two(5, u"5.分数のわり算（真分数÷整数）", u"真分数÷整数", 16, "mon18", u"÷", y, n, n),
        two(6, u"6.分数のわり算（帯分数÷整数）", u"帯分数÷整数", 17, "mon23", u"÷", y, y, n),
        two(7, u"7.分数のわり算（真分数÷真分数）", u"真分数÷真分数", 18, "mon15", u"÷", n, n, n),
        two(8, u"8.分数のわり算（帯分数÷帯分数）", u"帯分数÷帯分数", 19, "mon16", u"÷", n, y, y),
        three(9, u"9.分数の３口のかけ算", u"３口のかけ算", 20, "mon24", true),
        three(10, u"10.分数の３口の計算", u"３口の計算", 21, "mon21", false),
    };
}

Judgement judge_fraction(const Problem& p, const Answer& answer) {
    const FractionFields* f = p.fractionFields();
    if (f == nullptr)
        return {};
    const Judgment j = judge_answer(answer.value(0), answer.value(1), answer.value(2),
                                    StoredAnswer{(*f)[6], (*f)[7], (*f)[8]});
    Judgement out;
    out.right = j.right;
    if (j.message)
        out.message = Message{j.message->text, j.message->title};
    return out;
}

} // namespace

const std::vector<KindRow>& kind_rows() {
    static const std::vector<KindRow> rows = make_rows();
    return rows;
}

const KindRow* kind_row(int kind) {
    if (kind == 0)
        return nullptr;
    for (const KindRow& r : kind_rows())
        if (r.kind == kind)
            return &r;
    return nullptr;
}

const KindRow* kind_row_of_topic(int topic) {
    for (const KindRow& r : kind_rows())
        if (r.topic == topic)
            return &r;
    return nullptr;
}

int kind_of_topic(int topic) {
    const KindRow* r = kind_row_of_topic(topic);
    return r != nullptr ? r->kind : 0;
}

int first_kind() {
    int k = 0;
    for (const KindRow& r : kind_rows())
        k = k == 0 ? r.kind : std::min(k, r.kind);
    return k;
}

int last_kind() {
    int k = 0;
    for (const KindRow& r : kind_rows())
        k = std::max(k, r.kind);
    return k;
}

Problem fraction_problem(int topic, const FractionFields& fields) {
    const KindRow* row = kind_row_of_topic(topic);
    Problem p;
    p.topic = topic;
    if (row != nullptr && row->threeTerm)
        p.body = ThreeTermProblem{fields};
    else
        p.body = TwoTermProblem{fields};
    return p;
}

void register_topics() {
    for (const KindRow& row : kind_rows()) {
        add_topic(Topic{row.topic, row.title, row.shortTitle,
                        row.threeTerm ? screens::frmbunsu2 : screens::frmbunsu});
        ProblemRules rules;
        rules.topic = row.topic;
        rules.family = row.threeTerm ? Family::ThreeTerm : Family::Fraction;
        rules.judge = judge_fraction;
        const int topic = row.topic;
        const int kind = row.kind;
        // The same rules the problem-set checker holds a teacher's line to:
        // whatever passes them is a problem the drill can show and judge.
        // The drill reads the fixed columns only, so neither is what follows
        // them (a blank, a teacher's note).
        rules.read = [topic, kind](const QString& code) -> std::optional<Problem> {
            const LineReport report = check_line(kind, code.left(kLineColumns));
            if (!report.ok())
                return std::nullopt;
            return fraction_problem(topic, report.fields);
        };
        const QString file = row.problemFile;
        rules.available = [file] {
            return QFileInfo(paths::resource(QStringLiteral("problems/") + file)).isFile();
        };
        add_problem_rules(std::move(rules));
    }
}

} // namespace m6::fractions
