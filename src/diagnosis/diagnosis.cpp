#include "diagnosis/diagnosis.h"

#include "fractions/hints.h"
#include "fractions/judge.h"
#include "fractions/problemset.h"
#include "fractions/topics.h"
#include "metric/topics.h"
#include "problem/rules.h"
#include "shell/numtext.h"
#include "shell/topics.h"
#include "typed/hi.h"

#include <cmath>
#include <limits>

namespace m6::diagnosis {

namespace {

using fractions::Fraction;

using fractions::apply_operator;
using fractions::is_additive;
using fractions::kDivide;
using fractions::kPlus;
using fractions::kTimes;

// A problem's own part, where the caller knows its kind already.
const FractionFields& fieldsOf(const Problem& p) {
    static const FractionFields none{};
    const FractionFields* f = p.fractionFields();
    return f != nullptr ? *f : none;
}
const RatioProblem& ratioOf(const Problem& p) {
    static const RatioProblem none;
    const RatioProblem* r = p.as<RatioProblem>();
    return r != nullptr ? *r : none;
}
const MetricProblem& unitOf(const Problem& p) {
    static const MetricProblem none;
    const MetricProblem* m = p.as<MetricProblem>();
    return m != nullptr ? *m : none;
}

std::optional<Fraction> term(qint64 whole, qint64 den, qint64 num) {
    if (den == 0)
        return num == 0 ? std::optional<Fraction>(Fraction(whole)) : std::nullopt;
    return Fraction::mixed(whole, num, den);
}

// x o1 y o2 z, with × and ÷ first (as the drill works it) or strictly from
// the left (the mistake).
std::optional<Fraction> evaluate(const Fraction& x, int o1, const Fraction& y, int o2,
                                 const Fraction& z, bool leftToRight) {
    if (!leftToRight)
        return fractions::three_term_value(x, o1, y, o2, z);
    const auto t = apply_operator(x, o1, y);
    return t ? apply_operator(*t, o2, z) : std::nullopt;
}

// The two terms of a two-term problem, with the parts of mixed numbers.
struct TwoTerm {
    int kind = 0;
    Fraction a;
    Fraction b;
    qint64 wholeA = 0;
    Fraction partA; // the fraction part of the first term
    qint64 wholeB = 0;
    Fraction partB;
    bool wholeSecond = false;
    bool division = false;
};

std::optional<TwoTerm> twoTerm(const Problem& p) {
    const TwoTermProblem* two = p.as<TwoTermProblem>();
    if (two == nullptr)
        return std::nullopt;
    const fractions::Fields& f = two->fields;
    TwoTerm t;
    t.kind = fractions::kind_of_topic(p.topic);
    t.wholeSecond = fractions::whole_number_second_term(t.kind);
    t.division = fractions::division_kind(t.kind);
    const auto a = term(f[0], f[1], f[2]);
    const auto b = t.wholeSecond ? std::optional<Fraction>(Fraction(f[5])) : term(f[3], f[4], f[5]);
    const auto partA = term(0, f[1], f[2]);
    const auto partB = t.wholeSecond ? std::optional<Fraction>(Fraction(0)) : term(0, f[4], f[5]);
    if (!a || !b || !partA || !partB)
        return std::nullopt;
    t.a = *a;
    t.b = *b;
    t.wholeA = f[0];
    t.partA = *partA;
    t.wholeB = t.wholeSecond ? 0 : f[3];
    t.partB = *partB;
    return t;
}

std::optional<Fraction> twoTermRight(const TwoTerm& t) {
    return t.division ? t.a.divided(t.b) : std::optional<Fraction>(t.a * t.b);
}

struct ThreeTerm {
    Fraction x, y, z;
    int o1 = 0;
    int o2 = 0;
};

std::optional<ThreeTerm> threeTerm(const Problem& p) {
    const ThreeTermProblem* three = p.as<ThreeTermProblem>();
    if (three == nullptr)
        return std::nullopt;
    const fractions::Fields& f = three->fields;
    // Each fraction's denominator comes before its numerator on the line.
    const auto x = Fraction::make(f[1], f[0]);
    const auto y = Fraction::make(f[3], f[2]);
    const auto z = Fraction::make(f[5], f[4]);
    if (!x || !y || !z || f[9] < kPlus || f[9] > kDivide || f[10] < kPlus || f[10] > kDivide)
        return std::nullopt;
    return ThreeTerm{*x, *y, *z, f[9], f[10]};
}

std::optional<Fraction> threeTermRight(const ThreeTerm& t) {
    return evaluate(t.x, t.o1, t.y, t.o2, t.z, false);
}

WrongAnswer value(const Fraction& v) {
    WrongAnswer w;
    w.value = v;
    return w;
}

void addValue(QList<WrongAnswer>& out, const std::optional<Fraction>& v) {
    if (v)
        out << value(*v);
}

// --- the wrong methods -------------------------------------------------

// The right answer as the drill stores it (lowest terms, a mixed number).
std::optional<Fraction> storedRight(const Problem& p) {
    const FractionFields* f = p.fractionFields();
    if (f == nullptr)
        return std::nullopt;
    return term((*f)[6], (*f)[7], (*f)[8]);
}

WrongAnswer written(qint64 whole, qint64 den, qint64 num) {
    WrongAnswer w;
    w.boxes = std::array<qint64, 3>{whole, den, num};
    return w;
}

// The right answer with the denominator and numerator boxes filled the wrong
// way round: as the drill writes it, and an improper right answer too.
QList<WrongAnswer> upsideDown(const Problem& p) {
    QList<WrongAnswer> out;
    if (!twoTerm(p) && !threeTerm(p))
        return out;
    const auto r = storedRight(p);
    if (!r || r->isWhole())
        return out;
    const qint64 den = r->den();
    const qint64 num = r->properNum();
    if (num != den)
        out << written(r->wholePart(), num, den);
    if (r->wholePart() != 0)
        out << written(0, r->num(), den);
    return out;
}

QList<WrongAnswer> noFlip(const Problem& p) {
    QList<WrongAnswer> out;
    if (const auto t = twoTerm(p); t && t->division && !t->wholeSecond)
        out << value(t->a * t->b);
    if (const auto t = threeTerm(p)) {
        // Every choice of the ÷ signs left as ×: one of them or both.
        for (int mask = 1; mask <= 3; ++mask) {
            const bool first = (mask & 1) != 0;
            const bool second = (mask & 2) != 0;
            if ((first && t->o1 != kDivide) || (second && t->o2 != kDivide))
                continue;
            addValue(out, evaluate(t->x, first ? kTimes : t->o1, t->y, second ? kTimes : t->o2,
                                   t->z, false));
        }
    }
    return out;
}

QList<WrongAnswer> flippedFirst(const Problem& p) {
    QList<WrongAnswer> out;
    if (const auto t = twoTerm(p); t && t->division && !t->wholeSecond)
        addValue(out, t->b.divided(t->a));
    return out;
}

// × or ÷ a whole number done to the numerator and the denominator alike,
// which leaves the first term's value as it was. Multiplied, the boxes show
// it (2/5 x 3 written 6/15); divided, the first term is written again.
QList<WrongAnswer> wholeOnBothParts(const Problem& p) {
    QList<WrongAnswer> out;
    const auto t = twoTerm(p);
    if (!t || !t->wholeSecond)
        return out;
    if (t->division) {
        out << value(t->a);
        return out;
    }
    const FractionFields& f = fieldsOf(p);
    const qint64 c = f[5];
    if (c > 1 && f[1] != 0)
        out << written(f[0], qint64(f[1]) * c, qint64(f[2]) * c);
    return out;
}

// The whole number put into the denominator when multiplying (a/b x c
// answered a/(b x c)), into the numerator when dividing.
QList<WrongAnswer> wholeIntoDenominator(const Problem& p) {
    QList<WrongAnswer> out;
    if (const auto t = twoTerm(p); t && t->wholeSecond && !t->division)
        addValue(out, t->a.divided(t->b));
    return out;
}

QList<WrongAnswer> wholeIntoNumerator(const Problem& p) {
    QList<WrongAnswer> out;
    if (const auto t = twoTerm(p); t && t->wholeSecond && t->division)
        out << value(t->a * t->b);
    return out;
}

QList<WrongAnswer> mixedSeparately(const Problem& p) {
    QList<WrongAnswer> out;
    const auto t = twoTerm(p);
    if (!t || t->wholeA == 0)
        return out;
    if (t->wholeSecond) {
        // The whole part worked with the whole number, the fraction part
        // left as it was.
        const int op = t->division ? kDivide : kTimes;
        if (const auto w = apply_operator(Fraction(t->wholeA), op, t->b))
            out << value(*w + t->partA);
    } else if (t->wholeB != 0) {
        // Whole parts with whole parts, fraction parts with fraction parts.
        const int op = t->division ? kDivide : kTimes;
        const auto w = apply_operator(Fraction(t->wholeA), op, Fraction(t->wholeB));
        const auto f = apply_operator(t->partA, op, t->partB);
        if (w && f)
            out << value(*w + *f);
    }
    return out;
}

QList<WrongAnswer> leftToRight(const Problem& p) {
    QList<WrongAnswer> out;
    if (const auto t = threeTerm(p); t && (is_additive(t->o1) || is_additive(t->o2)))
        addValue(out, evaluate(t->x, t->o1, t->y, t->o2, t->z, true));
    return out;
}

int inverse(int op) {
    return op == kTimes ? kDivide : op == kDivide ? kTimes : op;
}

QList<WrongAnswer> inverseOperation(const Problem& p) {
    QList<WrongAnswer> out;
    if (const auto t = twoTerm(p))
        addValue(out, t->division ? std::optional<Fraction>(t->a * t->b) : t->a.divided(t->b));
    if (const auto t = threeTerm(p)) {
        if (!is_additive(t->o1))
            addValue(out, evaluate(t->x, inverse(t->o1), t->y, t->o2, t->z, false));
        if (!is_additive(t->o2))
            addValue(out, evaluate(t->x, t->o1, t->y, inverse(t->o2), t->z, false));
    }
    return out;
}

// The two terms as shown, in whole numbers: a ratio of decimals counts in
// tenths (0.6 : 0.9 is 6 : 9).
std::optional<std::pair<qint64, qint64>> shownTerms(const Problem& p) {
    if (!p.is<RatioProblem>())
        return std::nullopt;
    const QStringList sides = ratioOf(p).mondai.split(QLatin1Char(':'));
    if (sides.size() != 2)
        return std::nullopt;
    const double scale = ratioOf(p).mondai.contains(QLatin1Char('.')) ? 10.0 : 1.0;
    const double a = std::round(numtext::leading_number(sides.at(0)) * scale);
    const double b = std::round(numtext::leading_number(sides.at(1)) * scale);
    if (!(a >= 1 && a <= 10000 && b >= 1 && b <= 10000))
        return std::nullopt;
    return std::make_pair(static_cast<qint64>(a), static_cast<qint64>(b));
}

WrongAnswer terms(qint64 first, qint64 second, QStringList words = {}) {
    WrongAnswer w;
    w.first = static_cast<int>(first);
    w.second = static_cast<int>(second);
    w.words = std::move(words);
    return w;
}

QList<WrongAnswer> notGreatestFactor(const Problem& p) {
    QList<WrongAnswer> out;
    const auto s = shownTerms(p);
    if (!s)
        return out;
    const auto [a, b] = *s;
    const qint64 g = fractions::gcd(a, b);
    // Divided by d (1: not at all), which leaves g / d to divide by.
    for (qint64 d = 1; d < g; ++d)
        if (g % d == 0)
            out << terms(a / d, b / d,
                         {QString::number(a / d), QString::number(b / d), QString::number(g / d)});
    return out;
}

QList<WrongAnswer> oneTermOnly(const Problem& p) {
    QList<WrongAnswer> out;
    const auto s = shownTerms(p);
    if (!s)
        return out;
    const auto [a, b] = *s;
    const qint64 g = fractions::gcd(a, b);
    for (qint64 d = 2; d <= g; ++d)
        if (g % d == 0)
            out << terms(a / d, b) << terms(a, b / d);
    return out;
}

struct Pair {
    metric::Direction dir = metric::Direction::Down;
    int exp = 0;       // the factor between the units is 10^exp
    long long n = 0;   // the problem's count
    int answerExp = 0; // the right answer is n x 10^answerExp
    QString from;      // the problem's unit, as a pupil writes it
    QString to;        // the answer's unit
    // Both units are squares or cubes of lengths (平方m, 立方cm): a pupil can
    // see their sides. a, ha, L, mL and kL have none to see.
    bool sided = false;
};

// A unit as a pupil writes it: no blank, half-width letters, kL.
QString unitName(const QString& shown) {
    QString s;
    for (QChar c : shown.trimmed()) {
        const ushort u = c.unicode();
        s += u >= 0xFF01 && u <= 0xFF5E ? QChar(u - 0xFEE0) : c;
    }
    if (s == QLatin1String("KL"))
        s = QStringLiteral("kL");
    return s;
}

bool sidedUnit(const QString& name) {
    static const QStringList sided = {QStringLiteral("平方m"), QStringLiteral("平方cm"),
                                      QStringLiteral("平方km"), QStringLiteral("立方m"),
                                      QStringLiteral("立方cm")};
    return sided.contains(name);
}

std::optional<Pair> metricPair(const Problem& p) {
    const MetricProblem* m = p.as<MetricProblem>();
    if (m == nullptr)
        return std::nullopt;
    const metric::Generator* g = metric::generator_of_topic(p.topic);
    const int kumi = m->kumi;
    if (g == nullptr || kumi < 0 || kumi >= static_cast<int>(g->pairs.size()))
        return std::nullopt;
    const metric::UnitPair& unit = g->pairs[static_cast<std::size_t>(kumi)];
    Pair r;
    r.dir = unit.dir;
    r.exp = static_cast<int>(std::lround(std::log10(unit.factor)));
    r.n = m->n;
    r.from = unitName(unit.mondaiTani);
    r.to = unitName(unit.kotaeTani);
    r.sided = sidedUnit(r.from) && sidedUnit(r.to);
    switch (unit.dir) {
    case metric::Direction::Down:
        r.answerExp = 0;
        break;
    case metric::Direction::Up:
        r.answerExp = -r.exp;
        break;
    case metric::Direction::Same:
        // A text answer is m / 10 written with its places; a number is m.
        r.answerExp = m->held == Held::Text ? -1 : 0;
        break;
    }
    return r;
}

WrongAnswer decimal(long long digits, int exp10, QStringList words = {}) {
    WrongAnswer w;
    w.digits = digits;
    w.exp10 = exp10;
    w.words = std::move(words);
    return w;
}

QList<WrongAnswer> wrongWayDown(const Problem& p) {
    QList<WrongAnswer> out;
    if (const auto u = metricPair(p); u && u->dir == metric::Direction::Down)
        out << decimal(u->n, -2 * u->exp); // divided by the factor instead of multiplying
    return out;
}

QList<WrongAnswer> wrongWayUp(const Problem& p) {
    QList<WrongAnswer> out;
    if (const auto u = metricPair(p); u && u->dir == metric::Direction::Up)
        out << decimal(u->n, u->exp); // multiplied by the factor instead of dividing
    return out;
}

// The factor of the side lengths (10^(exp / power)) used in place of the
// factor of the area (power 2) or the volume (power 3).
QList<WrongAnswer> lengthFactor(const Problem& p, int power) {
    QList<WrongAnswer> out;
    const auto u = metricPair(p);
    if (!u || !u->sided || u->dir == metric::Direction::Same || u->exp % power != 0)
        return out;
    const int side = u->exp / power;
    out << decimal(u->n, u->dir == metric::Direction::Down ? side - u->exp : -side);
    return out;
}

QString powerText(int exp) {
    return QStringLiteral("1") + QString(exp, QLatin1Char('0'));
}

// "1ha＝100a": the larger unit first.
QString relationText(const Pair& u) {
    const bool down = u.dir != metric::Direction::Up;
    return QStringLiteral("1%1＝%2%3")
        .arg(down ? u.from : u.to, powerText(u.exp), down ? u.to : u.from);
}

// Units without sides (a, ha, L, mL, kL): the point moved the wrong number
// of places is told by the units' own relation and the way the point moves.
QList<WrongAnswer> unitRelation(const Problem& p) {
    QList<WrongAnswer> out;
    const auto u = metricPair(p);
    if (!u || u->sided)
        return out;
    const QString relation = relationText(*u);
    QStringList words;
    if (u->dir == metric::Direction::Same)
        words = {relation, QStringLiteral("数はそのままです")};
    else
        words = {relation, QStringLiteral("%1を%2になおすと、小数点は%3へ %4 けたうつります")
                               .arg(u->from, u->to,
                                    u->dir == metric::Direction::Down ? QStringLiteral("右")
                                                                      : QStringLiteral("左"))
                               .arg(u->exp)};
    for (int k = 1; k <= 6; ++k)
        for (int sign : {1, -1})
            out << decimal(u->n, u->answerExp + sign * k, words);
    return out;
}

QList<WrongAnswer> powerOfTen(const Problem& p) {
    QList<WrongAnswer> out;
    if (const auto u = metricPair(p)) {
        for (int k = 1; k <= 6; ++k)
            for (int sign : {1, -1})
                out << decimal(u->n, u->answerExp + sign * k, {QString::number(k)});
    }
    return out;
}

// --- matching -----------------------------------------------------------

// A box read as the drill reads it, when it is a whole number the 16-bit
// boxes of the fraction screens can hold.
std::optional<qint64> wholeBox(const Answer& answer, int i) {
    const double v = numtext::leading_number(answer.value(i));
    if (!(v >= 0 && v <= std::numeric_limits<qint16>::max()) || v != std::floor(v))
        return std::nullopt;
    return static_cast<qint64>(v);
}

// Digits x 10^exp10 written out as a plain decimal ("0.05", "5000").
QString decimalText(long long digits, int exp10) {
    QString s = QString::number(digits);
    if (exp10 >= 0)
        return s + QString(exp10, QLatin1Char('0'));
    const int places = -exp10;
    if (s.size() <= places)
        s = QString(places - s.size() + 1, QLatin1Char('0')) + s;
    s.insert(s.size() - places, QLatin1Char('.'));
    return s;
}

// The problem with the wrong answer expected in its place, held at the same
// precision, so the drill's own judgement compares the pupil's number with it.
metric::Problem expecting(const metric::Problem& p, const QString& text) {
    metric::Problem q = p;
    const double v = numtext::leading_number(text);
    switch (p.held) {
    case metric::Held::Single:
        q.single = static_cast<float>(v);
        break;
    case metric::Held::Double:
        q.dbl = v;
        break;
    case metric::Held::Text:
        q.text = text;
        break;
    }
    return q;
}

bool matches(const Problem& p, const Answer& answer, const WrongAnswer& wrong) {
    if (p.fractionFields() != nullptr) {
        const auto w = wholeBox(answer, 0);
        const auto d = wholeBox(answer, 1);
        const auto n = wholeBox(answer, 2);
        if (!w || !d || !n)
            return false;
        if (wrong.boxes)
            return *w == (*wrong.boxes)[0] && *d == (*wrong.boxes)[1] && *n == (*wrong.boxes)[2];
        const auto stored = storedRight(p);
        std::optional<Fraction> right;
        if (const auto t = twoTerm(p))
            right = twoTermRight(*t);
        else if (const auto t3 = threeTerm(p))
            right = threeTermRight(*t3);
        const Fraction& v = wrong.value;
        if (v == stored || v == right || v.isNegative())
            return false;
        // A half-worked answer (unreduced, improper) has the drill's own
        // message, which comes first.
        const FractionFields& f = fieldsOf(p);
        if (fractions::judge_answer(answer.value(0), answer.value(1), answer.value(2),
                                    fractions::StoredAnswer{f[6], f[7], f[8]})
                .message)
            return false;
        // Only the method's full result: in lowest terms, as a mixed number.
        if (*w != v.wholePart())
            return false;
        if (v.isWhole())
            return *d == 0 && *n == 0;
        return *d == v.den() && *n == v.properNum();
    }
    if (const RatioProblem* r = p.as<RatioProblem>()) {
        if (wrong.first == r->kotae1 && wrong.second == r->kotae2)
            return false;
        return numtext::leading_number(answer.value(0)) == wrong.first &&
               numtext::leading_number(answer.value(1)) == wrong.second;
    }
    if (const MetricProblem* m = p.as<MetricProblem>()) {
        const QString text = decimalText(wrong.digits, wrong.exp10);
        if (metric::judge(*m, text))
            return false;
        return metric::judge(expecting(*m, text), answer.value(0));
    }
    return false;
}

// What a method needs to know of a topic to tell whether it applies: the
// fraction kind's rules, the unit table, or that it is the ratio topic.
struct TopicFacts {
    int number = 0;
    const fractions::KindRow* kind = nullptr;
    const metric::Generator* unit = nullptr;
    bool ratio = false;
    bool wholeSecond() const { return kind != nullptr && kind->wholeSecond; }
    bool mixedFirst() const { return kind != nullptr && kind->mixedFirst; }
    bool division() const { return kind != nullptr && kind->division(); }
};

// The menu numbers of the topics a method applies to, read from the
// subsystems' own tables so that a new or moved topic is diagnosed by what
// it drills.
template <typename Pred> QList<int> topicsWhere(Pred pred) {
    QList<int> r;
    for (const m6::Topic& row : m6::topics()) {
        TopicFacts t;
        t.number = row.number;
        t.kind = fractions::kind_row_of_topic(row.number);
        t.unit = metric::generator_of_topic(row.number);
        t.ratio = row.number == hi::kTopic;
        if (pred(t))
            r << t.number;
    }
    return r;
}
bool isFraction(const TopicFacts& t) {
    return t.kind != nullptr && !t.kind->threeTerm;
}
bool byFraction(const TopicFacts& t) { // a fraction operand after the operator
    return isFraction(t) && !t.wholeSecond();
}
bool isThreeTerm(const TopicFacts& t) {
    return t.kind != nullptr && t.kind->threeTerm;
}

// --- the worked step ---------------------------------------------------

StepPart word(const QString& text) {
    StepPart p;
    p.text = text;
    return p;
}

StepPart fracPart(const QString& num, const QString& den, const QString& whole = QString()) {
    StepPart p;
    p.whole = whole;
    p.num = num;
    p.den = den;
    return p;
}

QString num(qint64 v) {
    return QString::number(v);
}

// As the drill writes an answer: lowest terms, a mixed number.
StepPart finalPart(const Fraction& v) {
    if (v.isWhole())
        return word(num(v.num()));
    return fracPart(num(v.properNum()), num(v.den()),
                    v.wholePart() != 0 ? num(v.wholePart()) : QString());
}

// A fraction as one fraction, improper when it is more than 1.
StepPart improperPart(const Fraction& v) {
    return v.isWhole() ? word(num(v.num())) : fracPart(num(v.num()), num(v.den()));
}

const QString kTimesSign = QStringLiteral("×");
const QString kEquals = QStringLiteral("＝");

Step twoTermStep(const Problem& p, const TwoTerm& t) {
    const FractionFields& f = fieldsOf(p);
    Step s;
    s << fracPart(num(f[2]), num(f[1]), f[0] != 0 ? num(f[0]) : QString());
    s << word(fractions::operator_text(t.division ? kDivide : kTimes));
    if (t.wholeSecond)
        s << word(num(f[5]));
    else
        s << fracPart(num(f[5]), num(f[4]), f[3] != 0 ? num(f[3]) : QString());
    s << word(kEquals);
    const Fraction& a = t.a;
    const Fraction& b = t.b;
    if (t.wholeSecond) {
        // The whole number multiplies the numerator; dividing, the denominator.
        if (t.division)
            s << fracPart(num(a.num()), num(a.den()) + kTimesSign + num(b.num()));
        else
            s << fracPart(num(a.num()) + kTimesSign + num(b.num()), num(a.den()));
    } else if (t.division) {
        s << improperPart(a) << word(kTimesSign) << fracPart(num(b.den()), num(b.num()));
    } else if (t.wholeA != 0 || t.wholeB != 0) {
        s << improperPart(a) << word(kTimesSign) << improperPart(b);
    } else {
        s << fracPart(num(a.num()) + kTimesSign + num(b.num()),
                      num(a.den()) + kTimesSign + num(b.den()));
    }
    return s;
}

Step threeTermStep(const ThreeTerm& t) {
    Step s;
    const auto op = [](int o) { return word(fractions::operator_text(o)); };
    s << improperPart(t.x) << op(t.o1) << improperPart(t.y) << op(t.o2) << improperPart(t.z)
      << word(kEquals);
    const bool firstMul = !is_additive(t.o1);
    const bool secondMul = !is_additive(t.o2);
    const auto flip = [](const Fraction& v, int o) {
        return o == kDivide ? fracPart(num(v.den()), num(v.num())) : improperPart(v);
    };
    if (firstMul && secondMul) {
        // Every ÷ becomes × by the divisor's reciprocal.
        s << improperPart(t.x) << word(kTimesSign) << flip(t.y, t.o1) << word(kTimesSign)
          << flip(t.z, t.o2);
    } else if (secondMul) {
        // × and ÷ before ＋ and －.
        const auto v = apply_operator(t.y, t.o2, t.z);
        if (v)
            s << improperPart(t.x) << op(t.o1) << improperPart(*v);
    } else {
        const auto v = apply_operator(t.x, t.o1, t.y);
        if (v)
            s << improperPart(*v) << op(t.o2) << improperPart(t.z);
    }
    return s;
}

Step ratioStep(const Problem& p) {
    Step s;
    const auto shown = shownTerms(p);
    if (!shown)
        return s;
    const auto [a, b] = *shown;
    const qint64 g = fractions::gcd(a, b);
    const QString colon = QStringLiteral("：");
    s << word(QString(ratioOf(p).mondai).remove(QLatin1Char(' ')).replace(QLatin1Char(':'), colon))
      << word(kEquals);
    if (ratioOf(p).mondai.contains(QLatin1Char('.')))
        s << word(num(a) + colon + num(b)) << word(kEquals);
    if (g > 1)
        s << word(QStringLiteral("%1÷%3%2%4÷%3").arg(num(a), colon, num(g), num(b)))
          << word(kEquals);
    s << word(num(ratioOf(p).kotae1) + colon + num(ratioOf(p).kotae2));
    return s;
}

Step metricStep(const Problem& p) {
    Step s;
    const auto u = metricPair(p);
    if (!u)
        return s;
    s << word(relationText(*u)) << word(QStringLiteral("だから"))
      << word(unitOf(p).question.trimmed() + u->from + kEquals + metric::answer_text(unitOf(p)) +
              u->to);
    return s;
}

} // namespace

const std::vector<Method>& methods() {
    const auto metricTopics = [](const TopicFacts& t) { return t.unit != nullptr; };
    const auto ratioTopics = [](const TopicFacts& t) { return t.ratio; };
    const auto wholeTimes = [](const TopicFacts& t) {
        return isFraction(t) && t.wholeSecond() && !t.division();
    };
    const auto wholeDivide = [](const TopicFacts& t) {
        return isFraction(t) && t.wholeSecond() && t.division();
    };
    // The words of the sixth-year textbook: 逆数, 約分, 帯分数, 仮分数, 体積.
    static const std::vector<Method> table = {
        {QStringLiteral("answer_upside_down"), QStringLiteral("分子と分母が反対です。"),
         QStringLiteral("分子と分母を反対に書いた"), QStringLiteral("分子と分母が反対です。"),
         topicsWhere([](const TopicFacts& t) { return isFraction(t) || isThreeTerm(t); }),
         upsideDown},
        {QStringLiteral("no_flip"), QStringLiteral("÷分数は、わる数を逆数にしてかけます。"),
         QStringLiteral("わる数を逆数にしない"),
         QStringLiteral("÷分数は、わる数を逆数にしてかけます。"),
         topicsWhere(
             [](const TopicFacts& t) { return (byFraction(t) && t.division()) || isThreeTerm(t); }),
         noFlip},
        {QStringLiteral("flipped_first"),
         QStringLiteral("逆数にするのは、÷のうしろの分数（わる数）だけです。"),
         QStringLiteral("わられる数を逆数にした"),
         QStringLiteral("逆数にするのは、÷のうしろの分数（わる数）だけです。"),
         topicsWhere([](const TopicFacts& t) { return byFraction(t) && t.division(); }),
         flippedFirst},
        {QStringLiteral("whole_times_both"), QStringLiteral("整数は分子だけにかけます。"),
         QStringLiteral("分母にも整数をかけた"), QStringLiteral("整数は分子だけにかけます。"),
         topicsWhere(wholeTimes), wholeOnBothParts},
        {QStringLiteral("whole_into_denominator"), QStringLiteral("整数は分子にかけます。"),
         QStringLiteral("整数を分母にかけた"), QStringLiteral("整数は分子にかけます。"),
         topicsWhere(wholeTimes), wholeIntoDenominator},
        {QStringLiteral("whole_divide_both"),
         QStringLiteral("分子と分母を同じ数でわっても、大きさは同じです。整数は分母にかけます。"),
         QStringLiteral("分母も整数でわった"),
         QStringLiteral("分子と分母を同じ数でわっても、大きさは同じです。整数は分母にかけます。"),
         topicsWhere(wholeDivide), wholeOnBothParts},
        {QStringLiteral("whole_into_numerator"),
         QStringLiteral("整数でわるときは、分母に整数をかけます。"),
         QStringLiteral("÷整数を分子にかけた"),
         QStringLiteral("整数でわるときは、分母に整数をかけます。"), topicsWhere(wholeDivide),
         wholeIntoNumerator},
        {QStringLiteral("mixed_separately"),
         QStringLiteral("帯分数は、仮分数になおしてから計算します。"),
         QStringLiteral("帯分数を分けて計算"),
         QStringLiteral("帯分数は、仮分数になおしてから計算します。"),
         topicsWhere([](const TopicFacts& t) { return isFraction(t) && t.mixedFirst(); }),
         mixedSeparately},
        {QStringLiteral("left_to_right"), QStringLiteral("×と÷は、＋と－より先に計算します。"),
         QStringLiteral("左から順に計算"), QStringLiteral("×と÷は、＋と－より先に計算します。"),
         topicsWhere(isThreeTerm), leftToRight},
        {QStringLiteral("inverse_operation"), QStringLiteral("×と÷を、取りちがえています。"),
         QStringLiteral("×と÷の取りちがえ"), QStringLiteral("×と÷を、取りちがえています。"),
         topicsWhere([](const TopicFacts& t) { return byFraction(t) || isThreeTerm(t); }),
         inverseOperation},
        {QStringLiteral("ratio_not_greatest"), QStringLiteral("%1 と %2 は、まだ %3 でわれます。"),
         QStringLiteral("最大公約数でわっていない"),
         QStringLiteral("両方の数を、まだ同じ数でわれます。"), topicsWhere(ratioTopics),
         notGreatestFactor},
        {QStringLiteral("ratio_one_term"),
         QStringLiteral("比をかんたんにするときは、両方の数を同じ数でわります。"),
         QStringLiteral("比の一方だけをわった"),
         QStringLiteral("比をかんたんにするときは、両方の数を同じ数でわります。"),
         topicsWhere(ratioTopics), oneTermOnly},
        {QStringLiteral("metric_wrong_way_down"),
         QStringLiteral("大きい単位を小さい単位になおすと、数は大きくなります。"),
         QStringLiteral("大→小の換算でわった"),
         QStringLiteral("大きい単位を小さい単位になおすと、数は大きくなります。"),
         topicsWhere(metricTopics), wrongWayDown},
        {QStringLiteral("metric_wrong_way_up"),
         QStringLiteral("小さい単位を大きい単位になおすと、数は小さくなります。"),
         QStringLiteral("小→大の換算でかけた"),
         QStringLiteral("小さい単位を大きい単位になおすと、数は小さくなります。"),
         topicsWhere(metricTopics), wrongWayUp},
        {QStringLiteral("area_length_factor"),
         QStringLiteral("面積は「たて×横」。長さの単位のかんけいを２回かけます。"),
         QStringLiteral("面積を長さの倍率で換算"),
         QStringLiteral("面積は「たて×横」。長さの単位のかんけいを２回かけます。"),
         topicsWhere([](const TopicFacts& t) { return t.unit == &metric::area_generator(); }),
         [](const Problem& p) { return lengthFactor(p, 2); }},
        {QStringLiteral("volume_length_factor"),
         QStringLiteral("体積は「たて×横×高さ」。長さの単位のかんけいを３回かけます。"),
         QStringLiteral("体積を長さの倍率で換算"),
         QStringLiteral("体積は「たて×横×高さ」。長さの単位のかんけいを３回かけます。"),
         topicsWhere([](const TopicFacts& t) { return t.unit == &metric::volume_generator(); }),
         [](const Problem& p) { return lengthFactor(p, 3); }},
        {QStringLiteral("unit_relation"), QStringLiteral("%1。%2。"),
         QStringLiteral("単位のかんけいのまちがい"),
         QStringLiteral("単位のかんけいで、小数点がうごくけた数がきまります。"),
         topicsWhere([](const TopicFacts& t) {
             return t.unit == &metric::area_generator() || t.unit == &metric::volume_generator();
         }),
         unitRelation},
        {QStringLiteral("metric_power_of_ten"),
         QStringLiteral("小数点の位置が %1 けたずれています。"),
         QStringLiteral("小数点の位置のずれ"), QStringLiteral("小数点の位置がずれています。"),
         topicsWhere(metricTopics), powerOfTen},
    };
    return table;
}

Step worked_step(const Problem& problem) {
    Step s;
    if (problem.fractionFields() != nullptr) {
        const auto right = storedRight(problem);
        if (!right)
            return s;
        if (const auto t = twoTerm(problem))
            s = twoTermStep(problem, *t);
        else if (const auto t3 = threeTerm(problem))
            s = threeTermStep(*t3);
        else
            return s;
        s << word(kEquals) << finalPart(*right);
        return s;
    }
    if (problem.is<RatioProblem>())
        return ratioStep(problem);
    if (problem.is<MetricProblem>())
        return metricStep(problem);
    return s;
}

QString general_line(const QString& id) {
    for (const Method& m : methods())
        if (m.id == id)
            return m.general;
    return QString();
}

std::optional<Finding> diagnose(const Problem& problem, const Answer& answer) {
    if (problem_rules(problem.topic) == nullptr || is_right(problem, answer))
        return std::nullopt;
    for (const Method& m : methods()) {
        if (!m.topics.contains(problem.topic))
            continue;
        for (const WrongAnswer& wrong : m.wrongAnswers(problem)) {
            if (!matches(problem, answer, wrong))
                continue;
            QString line = m.line;
            for (const QString& w : wrong.words)
                line = line.arg(w);
            return Finding{m.id, line, worked_step(problem)};
        }
    }
    return std::nullopt;
}

} // namespace m6::diagnosis
