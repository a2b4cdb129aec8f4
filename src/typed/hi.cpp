#include "typed/hi.h"

#include "shell/coreseams.h"
#include "shell/numtext.h"

namespace m6::hi {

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
    if (k == 0) {
        // m = 0.1 .. 1.0; the products are counted in tenths so that they are
        // written from the exact decimal.
        const int m = d + 1;
        return numtext::fixed(m * kotae1 / 10.0, 1) + sep + numtext::fixed(m * kotae2 / 10.0, 1);
    }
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
    return numtext::leading_number(box1) == kotae1 && numtext::leading_number(box2) == kotae2;
}

} // namespace m6::hi
