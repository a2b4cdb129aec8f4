#include "fractions/checker.h"

#include "fractions/fraction.h"
#include "fractions/hints.h"

#include "fractions/topics.h"
#include "shell/cp932.h"

#include <QFileInfo>
#include <QTextStream>

namespace m6::fractions {

namespace {

QString both(const QString& ja, const QString& en) {
    return ja + QStringLiteral(" / ") + en;
}

// The answer as the line writes it: "1 1/5", "3/4", "6".
QString lineAnswer(int w, int d, int n) {
    if (d == 0 && n == 0)
        return QString::number(w);
    const QString frac = QStringLiteral("%1/%2").arg(n).arg(d);
    return w == 0 ? frac : QStringLiteral("%1 %2").arg(w).arg(frac);
}

QString mixedText(int w, int d, int n) {
    const QString frac = QStringLiteral("%1/%2").arg(n).arg(d);
    return w == 0 ? frac : QStringLiteral("%1 %2").arg(w).arg(frac);
}

void checkColumns(const QString& line, LineReport& r) {
    for (int k = 0; k < kFieldCount; ++k) {
        const int start = field_column(k);
        for (int c = start; c < start + 2 && c < line.size(); ++c) {
            const QChar ch = line.at(c);
            if (ch != QLatin1Char(' ') && (ch < QLatin1Char('0') || ch > QLatin1Char('9'))) {
                r.errors << both(
                    QStringLiteral("%1 列目に数字でない文字「%2」があります").arg(c + 1).arg(ch),
                    QStringLiteral("column %1 holds \"%2\", not a digit").arg(c + 1).arg(ch));
                break;
            }
        }
        // The column after a field separates it from the next; a digit there
        // means the line has slipped by a column.
        const int sep = start + 2;
        if (k < kFieldCount - 1 && sep < line.size() && line.at(sep) != QLatin1Char(' '))
            r.errors << both(
                QStringLiteral("%1 列目は空白のはずです（列がずれています）").arg(sep + 1),
                QStringLiteral("column %1 must be blank (the fields have slipped)").arg(sep + 1));
    }
    if (line.size() > kLineColumns && !line.mid(kLineColumns).trimmed().isEmpty())
        r.notes << both(QStringLiteral("33 列目から後は読まれません"),
                        QStringLiteral("anything after column 32 is not read"));
}

// A proper fraction n/d in lowest terms, named `whichJa` / `whichEn`.
void checkProper(int n, int d, const QString& whichJa, const QString& whichEn, LineReport& r,
                 bool reducedIsError) {
    if (d < 2 || n < 1 || n >= d) {
        r.errors << both(
            QStringLiteral("%1が真分数ではありません（%2/%3）").arg(whichJa).arg(n).arg(d),
            QStringLiteral("the %1 is not a proper fraction (%2/%3)").arg(whichEn).arg(n).arg(d));
        return;
    }
    if (gcd(n, d) != 1) {
        const QString ja = QStringLiteral("%1の %2/%3 は約分できます").arg(whichJa).arg(n).arg(d);
        const QString en = QStringLiteral("the %1 %2/%3 can be reduced").arg(whichEn).arg(n).arg(d);
        if (reducedIsError)
            r.errors << both(ja + QStringLiteral("（ヒント２が約分しきれません）"),
                             en + QStringLiteral(" (the second hint would not cancel fully)"));
        else
            r.notes << both(ja, en);
    }
}

void checkAnswer(const std::optional<Fraction>& value, const Fields& f, LineReport& r) {
    if (!value)
        return;
    if (value->isNegative()) {
        r.errors << both(QStringLiteral("答えがマイナスになります（%1）").arg(value->text()),
                         QStringLiteral("the answer is negative (%1)").arg(value->text()));
        return;
    }
    const qint64 w = value->wholePart();
    const qint64 d = value->isWhole() ? 0 : value->den();
    const qint64 n = value->properNum();
    if (w > 99 || d > 99 || n > 99) {
        r.errors << both(
            QStringLiteral("答え %1 が２けたの欄に入りません").arg(value->text()),
            QStringLiteral("the answer %1 does not fit the two-digit fields").arg(value->text()));
        return;
    }
    if (f[6] == w && f[7] == d && f[8] == n)
        return;
    const QString written = lineAnswer(f[6], f[7], f[8]);
    QString why;
    QString whyEn;
    const auto asWritten = Fraction::mixed(f[6], f[8], f[7]);
    if (asWritten && *asWritten == *value) {
        whyEn = QStringLiteral("right value, wrong form");
        why = QStringLiteral("値は合っていますが、約分した帯分数（または整数）で書いてください");
    }
    r.errors << both(
        QStringLiteral("答えがちがいます: %1 と書いてありますが、正しくは %2%3")
            .arg(written, value->text(), why.isEmpty() ? QString() : QStringLiteral("。") + why),
        QStringLiteral("wrong answer: the line has %1, it should be %2%3")
            .arg(written, value->text(),
                 whyEn.isEmpty() ? QString() : QStringLiteral(" (") + whyEn + QStringLiteral(")")));
}

void checkTwoTerm(int kind, LineReport& r) {
    const Fields& f = r.fields;
    const int W1 = f[0], D1 = f[1], N1 = f[2], W2 = f[3], D2 = f[4], N2 = f[5];

    const QString first = mixedText(W1, D1, N1);
    const QString second =
        whole_number_second_term(kind) ? QString::number(N2) : mixedText(W2, D2, N2);
    r.decoded = QStringLiteral("%1 %2 %3 = %4")
                    .arg(first, operator_for_kind(kind), second, lineAnswer(f[6], f[7], f[8]));

    const int before = static_cast<int>(r.errors.size());
    checkProper(N1, D1, QStringLiteral("はじめの数の分数部分"), QStringLiteral("first fraction"), r,
                true);
    if (mixed_first_term(kind) && W1 < 1)
        r.errors << both(QStringLiteral("はじめの数は帯分数です（1 列目の整数部分が 0）"),
                         QStringLiteral("the first term must be a mixed number (field 1 is 0)"));
    if (!mixed_first_term(kind) && W1 != 0)
        r.errors << both(
            QStringLiteral("はじめの数は真分数です（1 列目は 0 にします）"),
            QStringLiteral("the first term must be a proper fraction (field 1 must be 0)"));
    if (whole_number_second_term(kind)) {
        if (W2 != 0 || D2 != 0)
            r.errors << both(
                QStringLiteral("整数の問題では 4 番目と 5 番目の欄は 0 です"),
                QStringLiteral("with a whole-number second term fields 4 and 5 must be 0"));
        if (N2 < 1)
            r.errors << both(QStringLiteral("かける数・わる数の整数が 0 です"),
                             QStringLiteral("the whole-number operand is 0"));
    } else {
        checkProper(N2, D2, QStringLiteral("あとの数の分数部分"), QStringLiteral("second fraction"),
                    r, true);
        if (mixed_second_term(kind) && W2 < 1)
            r.errors << both(
                QStringLiteral("あとの数は帯分数です（4 番目の欄が 0）"),
                QStringLiteral("the second term must be a mixed number (field 4 is 0)"));
        if (!mixed_second_term(kind) && W2 != 0)
            r.errors << both(
                QStringLiteral("あとの数は真分数です（4 番目の欄は 0 にします）"),
                QStringLiteral("the second term must be a proper fraction (field 4 must be 0)"));
    }
    if (r.errors.size() != before)
        return;

    const Fraction a = *Fraction::mixed(W1, N1, D1);
    const Fraction b = whole_number_second_term(kind) ? Fraction(N2) : *Fraction::mixed(W2, N2, D2);
    const std::optional<Fraction> value = division_kind(kind) ? a.divided(b) : std::optional(a * b);
    checkAnswer(value, f, r);

    // The cancel factors: the greatest common factor of each pair the second
    // hint divides, 0 where it is 1.
    const TwoTermOperands o{W1, D1, N1, W2, D2, N2};
    const auto h = kakeru_hinto(kind, o);
    if (!h)
        return;
    const qint64 tl = (*h)[0].toLongLong(), bl = (*h)[1].toLongLong();
    const qint64 tr = (*h)[2].toLongLong(), br = (*h)[3].toLongLong();
    const qint64 d = gcd(bl, tr), c = gcd(tl, br);
    const qint64 want10 = d > 1 ? d : 0, want11 = c > 1 ? c : 0;
    if (f[9] != want10)
        r.errors << both(
            QStringLiteral("10 番目の欄（%1 と %2 の約分）は %3 です（%4 と書いてあります）")
                .arg(bl)
                .arg(tr)
                .arg(want10)
                .arg(f[9]),
            QStringLiteral("field 10 (cancelling %1 with %2) should be %3, not %4")
                .arg(bl)
                .arg(tr)
                .arg(want10)
                .arg(f[9]));
    if (f[10] != want11)
        r.errors << both(
            QStringLiteral("11 番目の欄（%1 と %2 の約分）は %3 です（%4 と書いてあります）")
                .arg(tl)
                .arg(br)
                .arg(want11)
                .arg(f[10]),
            QStringLiteral("field 11 (cancelling %1 with %2) should be %3, not %4")
                .arg(tl)
                .arg(br)
                .arg(want11)
                .arg(f[10]));
}

void checkThreeTerm(int kind, LineReport& r) {
    const Fields& f = r.fields;
    // Denominator before numerator in the line; numerator before denominator
    // in the value array.
    const std::array<int, 6> v{f[1], f[0], f[3], f[2], f[5], f[4]};
    const int op1 = f[9], op2 = f[10];
    auto opText = [](int code) {
        const QString t = operator_text(code);
        return t.isEmpty() ? QStringLiteral("?") : t;
    };
    r.decoded = QStringLiteral("%1/%2 %3 %4/%5 %6 %7/%8 = %9")
                    .arg(v[0])
                    .arg(v[1])
                    .arg(opText(op1))
                    .arg(v[2])
                    .arg(v[3])
                    .arg(opText(op2))
                    .arg(v[4])
                    .arg(v[5])
                    .arg(lineAnswer(f[6], f[7], f[8]));

    const int before = static_cast<int>(r.errors.size());
    static const char* const whichJa[] = {"１つ目", "２つ目", "３つ目"};
    static const char* const whichEn[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        const int n = v[static_cast<std::size_t>(2 * i)],
                  d = v[static_cast<std::size_t>(2 * i + 1)];
        if (d < 1 || n < 1) {
            r.errors << both(
                QStringLiteral("%1の分数の分母か分子が 0 です").arg(QString::fromUtf8(whichJa[i])),
                QStringLiteral("the %1 fraction has a 0").arg(QLatin1String(whichEn[i])));
            continue;
        }
        if (gcd(n, d) != 1)
            r.notes << both(QStringLiteral("%1の分数 %2/%3 は約分できます")
                                .arg(QString::fromUtf8(whichJa[i]))
                                .arg(n)
                                .arg(d),
                            QStringLiteral("the %1 fraction %2/%3 can be reduced")
                                .arg(QLatin1String(whichEn[i]))
                                .arg(n)
                                .arg(d));
    }
    for (int code : {op1, op2}) {
        if (operator_text(code).isEmpty())
            r.errors << both(
                QStringLiteral("演算子の番号 %1 は使えません（0 ＋、1 －、2 ×、3 ÷）").arg(code),
                QStringLiteral("operator code %1 is unknown (0 +, 1 -, 2 x, 3 /)").arg(code));
        else if (products_only_kind(kind) && is_additive(code))
            r.errors << both(QStringLiteral("%1には × と ÷ だけを使います（%2）")
                                 .arg(kind_row(kind)->shortTitle, operator_text(code)),
                             QStringLiteral("kind %1 uses only x and / (found %2)")
                                 .arg(kind)
                                 .arg(code == kPlus ? QStringLiteral("+") : QStringLiteral("-")));
    }
    if (r.errors.size() != before)
        return;
    checkAnswer(three_term_value(v, op1, op2), f, r);
}

} // namespace

bool FileReport::ok() const {
    if (!errors.isEmpty())
        return false;
    for (const LineReport& l : lines)
        if (!l.ok())
            return false;
    return true;
}

LineReport check_line(int kind, const QString& line, int number) {
    LineReport r;
    r.number = number;
    r.text = line;
    r.fields = read_fields(line);
    checkColumns(line, r);
    if (is_two_term_kind(kind))
        checkTwoTerm(kind, r);
    else if (is_three_term_kind(kind))
        checkThreeTerm(kind, r);
    return r;
}

FileReport check_file(const QString& path, int kind) {
    FileReport rep;
    rep.path = path;
    rep.kind = kind != 0 ? kind : kind_for_problem_file(path);
    if (!is_two_term_kind(rep.kind) && !is_three_term_kind(rep.kind)) {
        rep.errors << both(
            QStringLiteral(
                "ファイル名から問題の種類がわかりません（--kind %1 から %2 で指定してください）")
                .arg(first_kind())
                .arg(last_kind()),
            QStringLiteral("the kind cannot be told from the file name (give --kind %1 to %2)")
                .arg(first_kind())
                .arg(last_kind()));
        return rep;
    }
    const ProblemFile read = read_problem_file(path);
    switch (read.status) {
    case ProblemRead::Ok:
        break;
    case ProblemRead::Missing:
        rep.errors << both(QStringLiteral("ファイルがありません"), QStringLiteral("no such file"));
        return rep;
    case ProblemRead::NotRegular:
        rep.errors << both(QStringLiteral("ふつうのファイルではありません（フォルダ、装置など）"),
                           QStringLiteral("not a plain file (a folder, a device...)"));
        return rep;
    case ProblemRead::Unreadable:
        rep.errors << both(QStringLiteral("ファイルが読めません"),
                           QStringLiteral("the file cannot be read"));
        return rep;
    case ProblemRead::NotCp932:
        rep.errors << both(QStringLiteral("シフトJIS（コードページ 932）のテキストではありません"),
                           QStringLiteral("the file is not code page 932 text"));
        return rep;
    case ProblemRead::TooLong:
        rep.errors << both(
            QStringLiteral("ファイルが長すぎます（問題のファイルは %1 行まで）").arg(kMaxLines),
            QStringLiteral("the file is too long (a problem set has at most %1 "
                           "lines)")
                .arg(kMaxLines));
        return rep;
    }
    const QStringList& lines = read.lines;
    if (lines.size() < kPoolSize)
        rep.errors << both(QStringLiteral("問題が %1 行しかありません（%2 行いります）")
                               .arg(lines.size())
                               .arg(kPoolSize),
                           QStringLiteral("only %1 problem lines; %2 are needed")
                               .arg(lines.size())
                               .arg(kPoolSize));
    if (lines.size() > kPoolSize)
        rep.notes << both(QStringLiteral("%1 行目から後は使われません").arg(kPoolSize + 1),
                          QStringLiteral("lines from %1 on are never used").arg(kPoolSize + 1));
    for (int i = 0; i < lines.size() && i < kPoolSize; ++i)
        rep.lines << check_line(rep.kind, lines.at(i), i + 1);
    return rep;
}

void print_report(const FileReport& rep, QTextStream& out) {
    out << rep.path;
    if (rep.kind != 0)
        out << QStringLiteral(": 種類 %1「%2」 / kind %1").arg(rep.kind).arg(kind_title(rep.kind));
    out << "\n";
    for (const QString& e : rep.errors)
        out << "  NG: " << e << "\n";
    for (const QString& n : rep.notes)
        out << QStringLiteral("  注意 / note: ") << n << "\n";
    int bad = 0;
    for (const LineReport& l : rep.lines) {
        QString fields;
        for (qint16 v : l.fields)
            fields += QStringLiteral("%1 ").arg(v, 2);
        fields.chop(1);
        out << QStringLiteral("  %1 | %2 | %3 | ").arg(l.number, 2).arg(fields, l.decoded)
            << (l.ok() ? QStringLiteral("OK") : QStringLiteral("NG")) << "\n";
        for (const QString& e : l.errors)
            out << "       NG: " << e << "\n";
        for (const QString& n : l.notes)
            out << QStringLiteral("       注意 / note: ") << n << "\n";
        if (!l.ok())
            ++bad;
    }
    if (rep.ok())
        out << QStringLiteral("  すべて OK（%1 問） / all %1 problems OK\n").arg(rep.lines.size());
    else
        out << QStringLiteral("  まちがいのある行: %1 / lines with faults: %1\n").arg(bad);
}

QString faults_text(const FileReport& rep, int maxLines) {
    QStringList lines;
    for (const QString& e : rep.errors)
        lines << QStringLiteral("  NG: ") + e;
    for (const LineReport& l : rep.lines)
        for (const QString& e : l.errors)
            lines << QStringLiteral("  %1 行目 / line %1: %2").arg(l.number).arg(e);
    if (lines.size() > maxLines) {
        const qsizetype more = lines.size() - maxLines;
        lines = lines.mid(0, maxLines);
        lines << QStringLiteral("  ほかに %1 件 / %1 more").arg(more);
    }
    return lines.join(QLatin1Char('\n'));
}

int run_check_problems(const QStringList& args, QTextStream& out, QTextStream& err) {
    int kind = 0;
    bool anyFile = false;
    bool allOk = true;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--kind")) {
            bool ok = false;
            kind = i + 1 < args.size() ? args.at(++i).toInt(&ok) : 0;
            if (!ok || !(is_two_term_kind(kind) || is_three_term_kind(kind))) {
                err << both(QStringLiteral("--kind には %1 から %2 の番号が必要です")
                                .arg(first_kind())
                                .arg(last_kind()),
                            QStringLiteral("--kind needs a number from %1 to %2")
                                .arg(first_kind())
                                .arg(last_kind()))
                    << "\n";
                return 2;
            }
            continue;
        }
        anyFile = true;
        const FileReport rep = check_file(a, kind);
        print_report(rep, out);
        allOk = allOk && rep.ok();
    }
    if (!anyFile) {
        err << both(QStringLiteral("調べるファイルを指定してください"),
                    QStringLiteral("name the files to check"))
            << "\n"
            << "mizumo6 --check-problems [--kind N] FILE...\n";
        return 2;
    }
    return allOk ? 0 : 1;
}

} // namespace m6::fractions
