/*
 * Draws, writes, reads back and judges the ratio problems, and registers them under the ratio
 * topic. mondai draws two terms, reduces them, then multiplies them by a factor chosen from k and
 * d to make the problem text. read_code accepts a stored line only when that same drawing could
 * have produced it. register_topic hands the drills closures for judging, reading and drawing.
 */
#include "typed/hi.h"

#include "problem/rules.h"
#include "shell/screens.h"
#include "shell/topics.h"

#include "shell/coreseams.h"
#include "shell/numtext.h"

namespace m6::hi {

// After the divisor step, only one halving and one division by 3 are tried. For 4 and 6, neither
// divides the other, both halve to 2 and 3, and 3 does not divide 2, giving 2 : 3. For 6 and 3,
// the first step gives 2 : 1.
void reduce(int& kotae1, int& kotae2) {
    if (kotae1 != 1 && kotae2 != 1) {
        if (kotae1 % kotae2 == 0) {
            kotae1 /= kotae2;
            kotae2 = 1;
        } else if (kotae2 % kotae1 == 0) {
            kotae2 /= kotae1;
            kotae1 = 1;
        }
    }
    if (kotae1 % 2 == 0 && kotae2 % 2 == 0) {
        kotae1 /= 2;
        kotae2 /= 2;
    }
    if (kotae1 % 3 == 0 && kotae2 % 3 == 0) {
        kotae1 /= 3;
        kotae2 /= 3;
    }
}

QString mondai_text(int kotae1, int kotae2, int k, int d) {
    const QString sep = QStringLiteral(" : ");
    // k 0 scales by tenths, k 4 by 10..19, and k 1..3 by 1..10, so d 0 with k 1..3 shows the
    // simplest form itself.
    if (k == 0) {
        // m = 0.1 .. 1.0; the products are counted in tenths so that they are
        // written from the exact decimal.
        const int m = d + 1;
        // For 2 : 3 with d 4, m is 5, and the terms are 10 and 15 tenths, written with one decimal
        // place.
        return numtext::fixed(m * kotae1 / 10.0, 1) + sep + numtext::fixed(m * kotae2 / 10.0, 1);
    }
    // For 2 : 3, k 4 with d 2 gives m 12 and "24 : 36".
    const int m = k == 4 ? d + 10 : d + 1;
    return numtext::plain(static_cast<double>(m * kotae1)) + sep +
           numtext::plain(static_cast<double>(m * kotae2));
}

Problem mondai() {
    core_seams().randomizeProblems();
    Problem p;
    p.kotae1 = 1 + problem_below(10);
    p.kotae2 = 1 + problem_below(10);
    reduce(p.kotae1, p.kotae2);
    const int k = problem_below(5);
    const int d = problem_below(10);
    p.mondai = mondai_text(p.kotae1, p.kotae2, k, d);
    return p;
}

bool hantei(const QString& box1, const QString& box2, int kotae1, int kotae2) {
    // Order counts: 3 and 2 in the boxes for 2 : 3 is wrong.
    return numtext::leading_number(box1) == kotae1 && numtext::leading_number(box2) == kotae2;
}

namespace {

std::optional<int> term(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok);
    // Only whole numbers 1..10 pass, the range a reduced drawn term can take.
    return ok && v >= 1 && v <= 10 ? std::optional<int>(v) : std::nullopt;
}

bool drawable(int kotae1, int kotae2, const QString& text) {
    bool made = false;
    // First, some drawn pair must reduce to these terms. 4 and 6 are refused, since they reduce
    // further to 2 and 3.
    for (int a = 1; a <= 10 && !made; ++a)
        for (int b = 1; b <= 10 && !made; ++b) {
            int x = a;
            int y = b;
            reduce(x, y);
            made = x == kotae1 && y == kotae2;
        }
    if (!made)
        return false;
    // Then the text must equal one of the 50 texts for k 0..4 and d 0..9 exactly.
    for (int k = 0; k <= 4; ++k)
        for (int d = 0; d <= 9; ++d)
            if (mondai_text(kotae1, kotae2, k, d) == text)
                return true;
    return false;
}

} // namespace

std::optional<Problem> read_code(const QString& code) {
    // For "2 3 1.0 : 1.5", the spaces are at 1 and 3, and the text is "1.0 : 1.5", with its own
    // spaces kept.
    const qsizetype first = code.indexOf(QLatin1Char(' '));
    const qsizetype second = first < 0 ? -1 : code.indexOf(QLatin1Char(' '), first + 1);
    if (second < 0)
        return std::nullopt;
    const auto k1 = term(code.left(first));
    const auto k2 = term(code.mid(first + 1, second - first - 1));
    const QString text = code.mid(second + 1);
    if (!k1 || !k2 || !drawable(*k1, *k2, text))
        return std::nullopt;
    return Problem{*k1, *k2, text};
}

void register_topic() {
    add_topic(Topic{kTopic, QStringLiteral("11.比を簡単にする。"), QStringLiteral("比を簡単に"),
                    screens::frmhi});
    ProblemRules rules;
    rules.topic = kTopic;
    rules.family = Family::Ratio;
    rules.judge = [](const m6::Problem& p, const Answer& answer) {
        const RatioProblem* r = p.as<RatioProblem>();
        Judgement j;
        // A problem of another family is judged wrong. Values 0 and 1 of the answer are checked as
        // the first and second terms.
        j.right = r != nullptr && hantei(answer.value(0), answer.value(1), r->kotae1, r->kotae2);
        return j;
    };
    rules.read = [](const QString& code) -> std::optional<m6::Problem> {
        const auto r = read_code(code);
        return r ? std::optional<m6::Problem>(m6::Problem{kTopic, *r}) : std::nullopt;
    };
    // Each call reseeds and draws a new problem.
    rules.draw = [] { return m6::Problem{kTopic, mondai()}; };
    add_problem_rules(std::move(rules));
}

} // namespace m6::hi
