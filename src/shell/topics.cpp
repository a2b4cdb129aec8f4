#include "shell/topics.h"

#include "shell/screens.h"

#include <QFileInfo>

#include <algorithm>

namespace m6 {

namespace {

Topic fraction(int number, const char16_t* title, const char16_t* shortTitle, int kind,
               const char* file, const char16_t* op, bool wholeSecond, bool mixedFirst,
               bool mixedSecond) {
    Topic t;
    t.number = number;
    t.title = QString::fromUtf16(title);
    t.shortTitle = QString::fromUtf16(shortTitle);
    t.screen = screens::frmbunsu;
    t.family = TopicFamily::Fraction;
    t.kind = kind;
    t.problemFile = QString::fromLatin1(file);
    t.op = QString::fromUtf16(op);
    t.wholeSecond = wholeSecond;
    t.mixedFirst = mixedFirst;
    t.mixedSecond = mixedSecond;
    return t;
}

Topic threeTerm(int number, const char16_t* title, const char16_t* shortTitle, int kind,
                const char* file, bool productsOnly) {
    Topic t;
    t.number = number;
    t.title = QString::fromUtf16(title);
    t.shortTitle = QString::fromUtf16(shortTitle);
    t.screen = screens::frmbunsu2;
    t.family = TopicFamily::ThreeTerm;
    t.kind = kind;
    t.problemFile = QString::fromLatin1(file);
    t.productsOnly = productsOnly;
    return t;
}

Topic other(int number, const char16_t* title, const char16_t* shortTitle, const QString& screen,
            TopicFamily family, MetricUnit unit = MetricUnit::None) {
    Topic t;
    t.number = number;
    t.title = QString::fromUtf16(title);
    t.shortTitle = QString::fromUtf16(shortTitle);
    t.screen = screen;
    t.family = family;
    t.unit = unit;
    return t;
}

std::vector<Topic> makeTable() {
    constexpr bool y = true, n = false;
    // number, title, short title, kind, file, operator, whole second, mixed first, mixed second
    return {
        fraction(1, u"1.分数のかけ算（真分数×整数）", u"真分数×整数", 12, "mon17", u"×", y, n, n),
        fraction(2, u"2.分数のかけ算（帯分数×整数）", u"帯分数×整数", 13, "mon22", u"×", y, y, n),
        fraction(3, u"3.分数のかけ算（真分数×真分数）", u"真分数×真分数", 14, "mon13", u"×", n, n,
                 n),
        fraction(4, u"4.分数のかけ算（帯分数×帯分数）", u"帯分数×帯分数", 15, "mon14", u"×", n, y,
                 y),
        fraction(5, u"5.分数のわり算（真分数÷整数）", u"真分数÷整数", 16, "mon18", u"÷", y, n, n),
        fraction(6, u"6.分数のわり算（帯分数÷整数）", u"帯分数÷整数", 17, "mon23", u"÷", y, y, n),
        fraction(7, u"7.分数のわり算（真分数÷真分数）", u"真分数÷真分数", 18, "mon15", u"÷", n, n,
                 n),
        fraction(8, u"8.分数のわり算（帯分数÷帯分数）", u"帯分数÷帯分数", 19, "mon16", u"÷", n, y,
                 y),
        threeTerm(9, u"9.分数の３口のかけ算", u"３口のかけ算", 20, "mon24", true),
        threeTerm(10, u"10.分数の３口の計算", u"３口の計算", 21, "mon21", false),
        other(11, u"11.比を簡単にする。", u"比を簡単に", screens::frmhi, TopicFamily::Ratio),
        other(12, u"12.メートル法のしくみ（長さ）", u"長さ", screens::frmmetoru,
              TopicFamily::Metric, MetricUnit::Length),
        other(13, u"13.メートル法のしくみ（重さ）", u"重さ", screens::frmmetoru,
              TopicFamily::Metric, MetricUnit::Weight),
        other(14, u"14.メートル法のしくみ（広さ）", u"広さ", screens::frmmetoru,
              TopicFamily::Metric, MetricUnit::Area),
        other(15, u"15.メートル法のしくみ（かさ）", u"かさ", screens::frmmetoru,
              TopicFamily::Metric, MetricUnit::Volume),
        other(16, u"16.おまけ（いろいろな単位の面積）", u"面積（おまけ）", screens::frmhajime,
              TopicFamily::AreaUnits),
    };
}

template <typename Pred> const Topic* find(Pred pred) {
    for (const Topic& t : topics())
        if (pred(t))
            return &t;
    return nullptr;
}

} // namespace

const std::vector<Topic>& topics() {
    static const std::vector<Topic> table = [] {
        std::vector<Topic> rows = makeTable();
        Q_ASSERT(static_cast<int>(rows.size()) == kTopicCount);
        return rows;
    }();
    return table;
}

int topic_count() {
    return static_cast<int>(topics().size());
}

const Topic* topic_at(int index) {
    return index >= 0 && index < topic_count() ? &topics()[static_cast<std::size_t>(index)]
                                               : nullptr;
}

const Topic* topic_numbered(int number) {
    return topic_at(number - 1);
}

const Topic* topic_of_kind(int kind) {
    if (kind == 0)
        return nullptr;
    return find([kind](const Topic& t) { return t.kind == kind; });
}

const Topic* topic_of_problem_file(const QString& fileName) {
    const QString base = QFileInfo(fileName).fileName();
    if (base.isEmpty())
        return nullptr;
    return find([&base](const Topic& t) { return t.problemFile == base; });
}

int first_kind() {
    int k = 0;
    for (const Topic& t : topics())
        if (t.kind != 0 && (k == 0 || t.kind < k))
            k = t.kind;
    return k;
}

int last_kind() {
    int k = 0;
    for (const Topic& t : topics())
        k = std::max(k, t.kind);
    return k;
}

int first_topic_with_problems() {
    const Topic* t = find([](const Topic& r) { return r.hasProblems(); });
    return t != nullptr ? t->number : 0;
}

int last_topic_with_problems() {
    int last = 0;
    for (const Topic& t : topics())
        if (t.hasProblems())
            last = t.number;
    return last;
}

int first_topic_of(TopicFamily family) {
    const Topic* t = find([family](const Topic& r) { return r.family == family; });
    return t != nullptr ? t->number : 0;
}

int last_topic_of(TopicFamily family) {
    int last = 0;
    for (const Topic& t : topics())
        if (t.family == family)
            last = t.number;
    return last;
}

const QStringList& topic_titles() {
    static const QStringList titles = [] {
        QStringList l;
        for (const Topic& t : topics())
            l << t.title;
        return l;
    }();
    return titles;
}

const QStringList& topic_short_titles() {
    static const QStringList titles = [] {
        QStringList l;
        for (const Topic& t : topics())
            l << t.shortTitle;
        return l;
    }();
    return titles;
}

} // namespace m6
