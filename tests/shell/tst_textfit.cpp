// Fitting a text into its room, without a widget: every answer is measured
// here with the font metrics, never taken from the fitting's own sums.

#include "shell/fontnames.h"
#include "shell/textfit.h"
#include "support/testmain.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTest>

using namespace m6;

namespace {

QFont gothic(double points) {
    QFont f;
    f.setFamilies(font_families(kGothic));
    f.setPointSizeF(points);
    return f;
}

qreal advance(const QString& text, const QFont& f, const QPaintDevice* device = nullptr) {
    return device != nullptr ? QFontMetricsF(f, device).horizontalAdvance(text)
                             : QFontMetricsF(f).horizontalAdvance(text);
}

const QString kEllipsis = QString(QChar(0x2026));

} // namespace

class TstTextFit : public QObject {
    Q_OBJECT
private slots:
    void shrinkOneLine_data();
    void shrinkOneLine();
    void shrinkStopsAtTheSmallest_data();
    void shrinkStopsAtTheSmallest();
    void shrinkIntoABox_data();
    void shrinkIntoABox();
    void shrinkMeasuresOnTheDevice();
    void wrapBetweenPhrases_data();
    void wrapBetweenPhrases();
    void elide_data();
    void elide();
};

// A text too wide is drawn smaller until it fits, and not much smaller than
// it needs; a text that fits keeps its size.
void TstTextFit::shrinkOneLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::addColumn<qreal>("share"); // the room as a share of the text's width at `points`

    QTest::newRow("fits with room over") << QStringLiteral("３分の２") << 20.0 << 1.5;
    QTest::newRow("fits exactly") << QStringLiteral("１２３４５") << 24.0 << 1.0;
    QTest::newRow("a little too wide") << QStringLiteral("１２３４５６７８９") << 30.0 << 0.9;
    QTest::newRow("half the room") << QStringLiteral("ながいなまえのがくしゅうしゃ") << 48.0 << 0.5;
    QTest::newRow("a fifth of the room") << QStringLiteral("1 m² = 10000 cm²") << 60.0 << 0.2;
}

void TstTextFit::shrinkOneLine() {
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(qreal, share);
    const QFont font = gothic(points);
    const qreal room = std::ceil(advance(text, font) * share);
    const FittedText fitted = fit_text(text, font, FitRoom(room), Fit::Shrink);

    QCOMPARE(fitted.text, text);
    QCOMPARE(fitted.font.families(), font.families());
    QVERIFY2(advance(text, fitted.font) <= room,
             qPrintable(QStringLiteral("%1 > %2").arg(advance(text, fitted.font)).arg(room)));
    if (advance(text, font) <= room) {
        QCOMPARE(fitted.font.pointSizeF(), points);
    } else {
        QVERIFY(fitted.font.pointSizeF() < points);
        // Not shrunk far past what the room asks: a tenth more than the
        // size drawn would not fit.
        QFont larger = fitted.font;
        larger.setPointSizeF(fitted.font.pointSizeF() * 1.1);
        QVERIFY(advance(text, larger) > room);
    }
}

// A room too small even for the smallest size leaves the text at that size
// (a share of the font's, never below a point), and ShrinkThenElide then
// cuts it at the right so it still stays inside its room.
void TstTextFit::shrinkStopsAtTheSmallest_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<qreal>("smallest");
    QTest::addColumn<double>("expected");

    QTest::newRow("60 % of 20") << 20.0 << 0.6 << 12.0;
    QTest::newRow("60 % of 11") << 11.0 << 0.6 << 6.6;
    QTest::newRow("half of 30") << 30.0 << 0.5 << 15.0;
    QTest::newRow("no share: one point") << 12.0 << 0.0 << 1.0;
}

void TstTextFit::shrinkStopsAtTheSmallest() {
    QFETCH(double, points);
    QFETCH(qreal, smallest);
    QFETCH(double, expected);
    const QString text =
        QStringLiteral("フォルダ: /home/sensei/mizumo6/6nen1kumi、/home/sensei/6nen2kumi");
    const QFont font = gothic(points);
    // A room of two "…" at the smallest size: the text, some sixty
    // characters, does not fit at any size down to it.
    FitRoom room(2 * advance(kEllipsis, gothic(expected)));
    QVERIFY(advance(text, gothic(expected)) > room.box.width());
    room.smallest = smallest;

    const FittedText shrunk = fit_text(text, font, room, Fit::Shrink);
    QVERIFY(qAbs(shrunk.font.pointSizeF() - expected) < 1e-9);
    QCOMPARE(shrunk.text, text);

    const FittedText cut = fit_text(text, font, room, Fit::ShrinkThenElide);
    QVERIFY(qAbs(cut.font.pointSizeF() - expected) < 1e-9);
    QVERIFY2(cut.text.endsWith(kEllipsis), qPrintable(cut.text));
    QVERIFY(advance(cut.text, cut.font) <= room.box.width());
    QVERIFY(text.startsWith(cut.text.chopped(1)));
}

// A label's box: the text laid out with the label's flags (wrapped or not)
// fits in width and height, in whole pixels as the label draws it.
void TstTextFit::shrinkIntoABox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("shrinks");

    const int centred = Qt::AlignCenter;
    const int wrapped = Qt::AlignCenter | Qt::TextWordWrap;
    QTest::newRow("short name, wide box")
        << QStringLiteral("あなたの得点は") << QRect(0, 0, 800, 200) << wrapped << false;
    QTest::newRow("long name, wrapped")
        << QStringLiteral("ながいながいながいながいながいなまえのがくしゅうしゃさんの得点は")
        << QRect(0, 0, 300, 90) << wrapped << true;
    QTest::newRow("score, box too low")
        << QStringLiteral("100") << QRect(3, 5, 400, 30) << centred << true;
    QTest::newRow("score, box too narrow")
        << QStringLiteral("100") << QRect(0, 0, 40, 300) << centred << true;
}

void TstTextFit::shrinkIntoABox() {
    QFETCH(QString, text);
    QFETCH(QRect, box);
    QFETCH(int, flags);
    QFETCH(bool, shrinks);
    const QFont font = gothic(60);
    const FittedText fitted = fit_text(text, font, FitRoom(QRectF(box), flags), Fit::Shrink);

    const QRect need = QFontMetrics(fitted.font).boundingRect(box, flags, text);
    QVERIFY2(need.width() <= box.width() && need.height() <= box.height(),
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(need.width())
                            .arg(need.height())
                            .arg(box.width())
                            .arg(box.height())));
    QCOMPARE(fitted.font.pointSizeF() < 60.0, shrinks);
    QCOMPARE(fitted.text, text);
}

// On a printer's paper the text is measured in the paper's dots: a room of
// dots at 300 dpi is wider than the same number of screen pixels holds.
void TstTextFit::shrinkMeasuresOnTheDevice() {
    QImage paper(10, 10, QImage::Format_RGB32);
    paper.setDotsPerMeterX(11811); // 300 dpi
    paper.setDotsPerMeterY(11811);
    const QString text = QStringLiteral("クラスのようす　６年１組");
    const QFont font = gothic(11);
    FitRoom room(advance(text, font, &paper) * 0.8);
    room.device = &paper;

    const FittedText fitted = fit_text(text, font, room, Fit::Shrink);
    QVERIFY(fitted.font.pointSizeF() < 11.0);
    QVERIFY(advance(text, fitted.font, &paper) <= room.box.width());
    // Measured on the screen the room would have been ample.
    QVERIFY(advance(text, font) <= room.box.width());
    QCOMPARE(fit_text(text, font, FitRoom(room.box.width()), Fit::Shrink).font.pointSizeF(), 11.0);
}

// Rows broken only after "、", "。" or a blank, at the font's own size; a
// phrase wider than a row stands alone on its row. The room is measured
// from the rows expected, so the break points are known beforehand.
void TstTextFit::wrapBetweenPhrases_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widest"); // the room is this row's width
    QTest::addColumn<QString>("rows");

    QTest::newRow("one row") << QStringLiteral("わる数をひっくり返していない。")
                             << QStringLiteral("わる数をひっくり返していない。")
                             << QStringLiteral("わる数をひっくり返していない。");
    QTest::newRow("after the comma")
        << QStringLiteral("わる数を、ひっくり返していないかもしれません。")
        << QStringLiteral("ひっくり返していないかもしれません。")
        << QStringLiteral("わる数を、\nひっくり返していないかもしれません。");
    QTest::newRow("after the full stop and a blank")
        << QStringLiteral("小数点が、ぎゃくです。10 倍 です。")
        << QStringLiteral("小数点が、ぎゃくです。")
        << QStringLiteral("小数点が、ぎゃくです。\n10 倍 です。");
    QTest::newRow("a wide phrase alone")
        << QStringLiteral("ねこ、とてもながいながいながいながいことば、いぬ")
        << QStringLiteral("ねこ、いぬ")
        << QStringLiteral("ねこ、\nとてもながいながいながいながいことば、\nいぬ");
    QTest::newRow("never inside a word")
        << QStringLiteral("とてもながいながいながいながいことば") << QStringLiteral("ながい")
        << QStringLiteral("とてもながいながいながいながいことば");
    QTest::newRow("ideographic blank")
        << QStringLiteral("帯分数を　仮分数に　なおす") << QStringLiteral("帯分数を　仮分数に")
        << QStringLiteral("帯分数を　仮分数に\nなおす");
    QTest::newRow("nothing") << QString() << QStringLiteral("あ") << QString();
}

void TstTextFit::wrapBetweenPhrases() {
    QFETCH(QString, text);
    QFETCH(QString, widest);
    QFETCH(QString, rows);
    const QFont font = gothic(16);
    const qreal room = advance(widest, font) + 0.5;
    const FittedText fitted = fit_text(text, font, FitRoom(room), Fit::WrapPhrases);
    QCOMPARE(fitted.text, rows);
    QCOMPARE(fitted.font.pointSizeF(), 16.0);
}

// Cut at the right: the longest start of the text that fits with "…", at
// the font's own size; a text that fits is left whole.
void TstTextFit::elide_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("share");

    QTest::newRow("fits") << QStringLiteral("やまだ　はなこ") << 1.2;
    QTest::newRow("half") << QStringLiteral("クラスのへいきん（６年１組）") << 0.5;
    QTest::newRow("latin") << QStringLiteral("Suzuki Taro-Jiro") << 0.6;
}

void TstTextFit::elide() {
    QFETCH(QString, text);
    QFETCH(qreal, share);
    const QFont font = gothic(14);
    const qreal room = advance(text, font) * share;
    const FittedText fitted = fit_text(text, font, FitRoom(room), Fit::Elide);
    QCOMPARE(fitted.font.pointSizeF(), 14.0);
    if (share >= 1) {
        QCOMPARE(fitted.text, text);
        return;
    }
    QVERIFY(fitted.text.endsWith(kEllipsis));
    const QString kept = fitted.text.chopped(1);
    QVERIFY(text.startsWith(kept));
    QVERIFY(advance(fitted.text, font) <= room);
    // Not cut short: two more characters would not have fitted.
    QVERIFY(advance(text.left(kept.size() + 2) + kEllipsis, font) > room);
}

M6_TEST_MAIN(TstTextFit)
#include "tst_textfit.moc"
