#include "shell/textfit.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace m6 {

namespace {

QFontMetricsF metrics(const QFont& f, const FitRoom& room) {
    return room.device != nullptr ? QFontMetricsF(f, room.device) : QFontMetricsF(f);
}

// Whether `text` fits the room at `f`; `ratio` is how much smaller it has
// to be drawn to fit, as measured.
bool fits(const QString& text, const QFont& f, const FitRoom& room, qreal& ratio) {
    const QFontMetricsF fm = metrics(f, room);
    if (!room.boxed()) {
        const qreal need = fm.horizontalAdvance(text);
        ratio = need > 0 ? room.box.width() / need : 1;
        return need <= room.box.width();
    }
    // In whole pixels, rounded outward, as a label lays its text out.
    const QRect need = fm.boundingRect(room.box, room.flags, text).toAlignedRect();
    const qreal across = need.width() > 0 ? room.box.width() / need.width() : 1;
    qreal down = need.height() > 0 ? room.box.height() / need.height() : 1;
    // Wrapped, a smaller font also needs fewer rows: the height follows
    // the area, not the size.
    if ((room.flags & Qt::TextWordWrap) != 0 && down < 1)
        down = std::sqrt(down);
    ratio = std::min(across, down);
    return need.width() <= room.box.width() && need.height() <= room.box.height();
}

QFont shrunk(const QString& text, QFont f, const FitRoom& room) {
    if (room.box.width() <= 0 || text.isEmpty() || f.pointSizeF() <= 0)
        return f;
    const qreal lowest = std::max<qreal>(1, f.pointSizeF() * room.smallest);
    // Glyph widths do not scale exactly with the size, so a few steps, each
    // shrinking by the measured overshoot and a little more.
    for (int step = 0; step < 40; ++step) {
        qreal ratio = 1;
        if (fits(text, f, room, ratio))
            break;
        const qreal size = f.pointSizeF() * std::min<qreal>(ratio, 1) * 0.98;
        if (size < lowest) {
            if (f.pointSizeF() > lowest)
                f.setPointSizeF(lowest);
            break;
        }
        f.setPointSizeF(size);
    }
    return f;
}

bool endsPhrase(QChar c) {
    return c == QChar(0x3001) || c == QChar(0x3002) || c == QLatin1Char(' ') ||
           c == QChar(0x3000) || c == QChar(0xFF0C) || c == QChar(0xFF0E);
}

QStringList phrases(const QString& text) {
    QStringList out;
    QString cur;
    for (QChar c : text) {
        cur += c;
        if (endsPhrase(c)) {
            out << cur;
            cur.clear();
        }
    }
    if (!cur.isEmpty())
        out << cur;
    return out;
}

QString wrapped(const QString& text, const QFontMetricsF& fm, qreal width) {
    QStringList rows;
    QString row;
    for (const QString& p : phrases(text)) {
        if (!row.isEmpty() && fm.horizontalAdvance((row + p).trimmed()) > width) {
            rows << row.trimmed();
            row.clear();
        }
        row += p;
    }
    if (!row.trimmed().isEmpty())
        rows << row.trimmed();
    return rows.join(QLatin1Char('\n'));
}

} // namespace

FittedText fit_text(const QString& text, const QFont& font, const FitRoom& room, Fit how) {
    switch (how) {
    case Fit::Shrink:
        return {shrunk(text, font, room), text};
    case Fit::ShrinkThenElide: {
        const QFont f = shrunk(text, font, room);
        return {f, metrics(f, room).elidedText(text, Qt::ElideRight, room.box.width())};
    }
    case Fit::WrapPhrases:
        return {font, wrapped(text, metrics(font, room), room.box.width())};
    case Fit::Elide:
        return {font, metrics(font, room).elidedText(text, Qt::ElideRight, room.box.width())};
    }
    return {font, text};
}

} // namespace m6
