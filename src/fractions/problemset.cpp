#include "fractions/problemset.h"

#include "fractions/topics.h"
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

namespace {
// The row of a kind, only when it is of the two-term drill.
const KindRow* twoTerm(int kind) {
    const KindRow* r = kind_row(kind);
    return r != nullptr && !r->threeTerm ? r : nullptr;
}
} // namespace

bool is_two_term_kind(int kind) {
    return twoTerm(kind) != nullptr;
}
bool is_three_term_kind(int kind) {
    const KindRow* r = kind_row(kind);
    return r != nullptr && r->threeTerm;
}

QString problem_file_for_kind(int kind) {
    const KindRow* r = kind_row(kind);
    return r != nullptr ? r->problemFile : QString();
}

int kind_for_problem_file(const QString& fileName) {
    const QString base = QFileInfo(fileName).fileName();
    if (base.isEmpty())
        return 0;
    for (const KindRow& r : kind_rows())
        if (r.problemFile == base)
            return r.kind;
    return 0;
}

QString operator_for_kind(int kind) {
    const KindRow* r = twoTerm(kind);
    return r != nullptr ? r->op : QString();
}

bool whole_number_second_term(int kind) {
    const KindRow* r = twoTerm(kind);
    return r != nullptr && r->wholeSecond;
}
bool mixed_first_term(int kind) {
    const KindRow* r = twoTerm(kind);
    return r != nullptr && r->mixedFirst;
}
bool mixed_second_term(int kind) {
    const KindRow* r = twoTerm(kind);
    return r != nullptr && r->mixedSecond;
}
bool division_kind(int kind) {
    const KindRow* r = twoTerm(kind);
    return r != nullptr && r->division();
}
bool products_only_kind(int kind) {
    const KindRow* r = kind_row(kind);
    return r != nullptr && r->productsOnly;
}

QString kind_title(int kind) {
    const KindRow* r = kind_row(kind);
    return r != nullptr ? r->title : QString();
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
    // More lines than a set holds is no fault (the drill reads the first
    // ones); only a file larger than any set is.
    r.status = read.cut ? ProblemRead::TooLong : ProblemRead::Ok;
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
