/*
 * Looks up a colour of the classic 16-colour palette and a praise word by index, each with a
 * default outside its table.
 */
#include "typed/praise.h"

#include <QStringList>

namespace m6 {

QColor classic_colour(int index) {
    static const QColor colours[16] = {
        {0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
        {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
        {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
        {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
    };
    // Index 12 gives (255, 0, 0); -1 or 16 give black.
    return index >= 0 && index < 16 ? colours[index] : QColor(0, 0, 0);
}

QString praise_word(int w) {
    static const QStringList words = {
        QStringLiteral("やったね"),     QStringLiteral("すごいぞ"), QStringLiteral("おめでとう"),
        QStringLiteral("せいかい"),     QStringLiteral("できたね"), QStringLiteral("てんさい"),
        QStringLiteral("そのちょうし"), QStringLiteral("いいぞ"),   QStringLiteral("ピンポン"),
        QStringLiteral("^o^"),
    };
    // QStringList::value gives an empty string outside 0..9.
    return words.value(w);
}

} // namespace m6
