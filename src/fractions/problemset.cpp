#include "fractions/problemset.h"

#include "shell/coreseams.h"
#include "shell/cp932.h"
#include "shell/wholefile.h"

#include <QFileInfo>

#include <utility>

namespace m6::fractions {

namespace {
bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

struct KindInfo {
    int kind;
    const char* file;
};
constexpr KindInfo kKinds[] = {{12, "mon17"}, {13, "mon22"}, {14, "mon13"}, {15, "mon14"},
                               {16, "mon18"}, {17, "mon23"}, {18, "mon15"}, {19, "mon16"},
                               {20, "mon24"}, {21, "mon21"}};
} // namespace

Fields read_fields(const QString& line) {
    Fields f{};
    for (int k = 0; k < kFieldCount; ++k) {
        const int start = field_column(k);
        int value = 0;
        bool digits = false;
        for (int c = start; c < start + 2 && c < line.size(); ++c) {
            const QChar ch = line.at(c);
            if (isBlank(ch) && !digits)
                continue;
            if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
                value = value * 10 + (ch.unicode() - u'0');
                digits = true;
                continue;
            }
            break;
        }
        f[static_cast<std::size_t>(k)] = static_cast<qint16>(value);
    }
    return f;
}

bool is_two_term_kind(int kind) {
    return kind >= 12 && kind <= 19;
}
bool is_three_term_kind(int kind) {
    return kind == 20 || kind == 21;
}

QString problem_file_for_kind(int kind) {
    for (const KindInfo& k : kKinds)
        if (k.kind == kind)
            return QString::fromLatin1(k.file);
    return QString();
}

int kind_for_problem_file(const QString& fileName) {
    const QString base = QFileInfo(fileName).fileName();
    for (const KindInfo& k : kKinds)
        if (base == QLatin1String(k.file))
            return k.kind;
    return 0;
}

QString operator_for_kind(int kind) {
    if (kind >= 12 && kind <= 15)
        return QStringLiteral("×");
    if (kind >= 16 && kind <= 19)
        return QStringLiteral("÷");
    return QString();
}

bool whole_number_second_term(int kind) {
    return kind == 12 || kind == 13 || kind == 16 || kind == 17;
}
bool mixed_first_term(int kind) {
    return kind == 13 || kind == 15 || kind == 17 || kind == 19;
}
bool mixed_second_term(int kind) {
    return kind == 15 || kind == 19;
}
bool division_kind(int kind) {
    return kind >= 16 && kind <= 19;
}

QString kind_title(int kind) {
    static const char16_t* const titles[] = {u"1.分数のかけ算（真分数×整数）",
                                             u"2.分数のかけ算（帯分数×整数）",
                                             u"3.分数のかけ算（真分数×真分数）",
                                             u"4.分数のかけ算（帯分数×帯分数）",
                                             u"5.分数のわり算（真分数÷整数）",
                                             u"6.分数のわり算（帯分数÷整数）",
                                             u"7.分数のわり算（真分数÷真分数）",
                                             u"8.分数のわり算（帯分数÷帯分数）",
                                             u"9.分数の３口のかけ算",
                                             u"10.分数の３口の計算"};
    if (kind < 12 || kind > 21)
        return QString();
    return QString::fromUtf16(titles[kind - 12]);
}

ProblemFile read_problem_file(const QString& path) {
    ProblemFile r;
    const ReadBytes read = read_regular_file(path, kMaxProblemFileBytes, true);
    switch (read.status) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::Missing:
        r.status = ProblemRead::Missing;
        return r;
    case ReadStatus::NotRegular:
        r.status = ProblemRead::NotRegular;
        return r;
    case ReadStatus::Unreadable:
        r.status = ProblemRead::Unreadable;
        return r;
    }
    QByteArray bytes = read.bytes;
    if (read.cut) // whole lines only: the last one read may be cut in a character
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
    const auto text = cp932::decode(bytes);
    if (!text) {
        r.status = ProblemRead::NotCp932;
        return r;
    }
    r.lines = cp932::split_lines(*text);
    r.status = read.cut || r.lines.size() > kMaxLines ? ProblemRead::TooLong : ProblemRead::Ok;
    return r;
}

ProblemLines load_problem_lines(const QString& path) {
    ProblemLines r;
    const ProblemFile read = read_problem_file(path);
    switch (read.status) {
    case ProblemRead::Ok:
    case ProblemRead::TooLong: // the drill reads the first lines of it
        r.status = LoadStatus::Ok;
        break;
    case ProblemRead::Missing:
        r.status = LoadStatus::Missing;
        return r;
    case ProblemRead::NotRegular:
    case ProblemRead::Unreadable:
    case ProblemRead::NotCp932:
        r.status = LoadStatus::Unreadable;
        return r;
    }
    r.linesInFile = static_cast<int>(read.lines.size());
    for (int i = 0; i < kMaxLines && i < read.lines.size(); ++i)
        r.lines[static_cast<std::size_t>(i)] = read.lines.at(i);
    return r;
}

Order shuffle_order() {
    Order order{};
    for (int i = 0; i < kPoolSize; ++i)
        order[static_cast<std::size_t>(i)] = static_cast<qint16>(i);
    core_seams().randomizeProblems();
    for (int i = kPoolSize - 1; i >= 1; --i) {
        // j in 0..i-1, never i itself: every entry leaves its place.
        const int j = problem_below(i);
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    return order;
}

} // namespace m6::fractions
