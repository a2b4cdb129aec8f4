#include "shell/topics.h"

namespace m6 {

const QStringList& topic_titles() {
    static const QStringList titles = {
        QStringLiteral("1.分数のかけ算（真分数×整数）"),
        QStringLiteral("2.分数のかけ算（帯分数×整数）"),
        QStringLiteral("3.分数のかけ算（真分数×真分数）"),
        QStringLiteral("4.分数のかけ算（帯分数×帯分数）"),
        QStringLiteral("5.分数のわり算（真分数÷整数）"),
        QStringLiteral("6.分数のわり算（帯分数÷整数）"),
        QStringLiteral("7.分数のわり算（真分数÷真分数）"),
        QStringLiteral("8.分数のわり算（帯分数÷帯分数）"),
        QStringLiteral("9.分数の３口のかけ算"),
        QStringLiteral("10.分数の３口の計算"),
        QStringLiteral("11.比を簡単にする。"),
        QStringLiteral("12.メートル法のしくみ（長さ）"),
        QStringLiteral("13.メートル法のしくみ（重さ）"),
        QStringLiteral("14.メートル法のしくみ（広さ）"),
        QStringLiteral("15.メートル法のしくみ（かさ）"),
        QStringLiteral("16.おまけ（いろいろな単位の面積）"),
    };
    return titles;
}

const QStringList& topic_short_titles() {
    static const QStringList titles = {
        QStringLiteral("真分数×整数"),   QStringLiteral("帯分数×整数"),
        QStringLiteral("真分数×真分数"), QStringLiteral("帯分数×帯分数"),
        QStringLiteral("真分数÷整数"),   QStringLiteral("帯分数÷整数"),
        QStringLiteral("真分数÷真分数"), QStringLiteral("帯分数÷帯分数"),
        QStringLiteral("３口のかけ算"),  QStringLiteral("３口の計算"),
        QStringLiteral("比を簡単に"),    QStringLiteral("長さ"),
        QStringLiteral("重さ"),          QStringLiteral("広さ"),
        QStringLiteral("かさ"),          QStringLiteral("面積（おまけ）"),
    };
    return titles;
}

} // namespace m6
