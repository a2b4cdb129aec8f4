#pragma once
// A drill listener that keeps every judged answer it hears.

#include "drill/session.h"

#include <QList>

namespace m6test {

struct Recorder : m6::drill::Listener {
    QList<m6::drill::Judged> heard;
    void judged(const m6::drill::Judged& j) override { heard << j; }
};

} // namespace m6test
