#include "shell/fonts.h"

#include <QApplication>
#include <QFontMetrics>

namespace m6 {

QString font_family(const QString& designFace) {
    if (designFace == kGothic)
        return QStringLiteral("IPAGothic");
    if (designFace == kPGothic)
        return QStringLiteral("IPAPGothic");
    if (designFace == kMincho)
        return QStringLiteral("IPAMincho");
    if (designFace == kPMincho)
        return QStringLiteral("IPAPMincho");
    return designFace;
}

QFont design_font(const QString& designFace, double points, bool bold) {
    QFont f(font_family(designFace));
    if (points > 0)
        f.setPointSizeF(points);
    f.setBold(bold);
    f.setStyleHint(designFace == kMincho || designFace == kPMincho ? QFont::Serif
                                                                   : QFont::SansSerif);
    return f;
}

QFont fit_font(QFont f, const QString& text, int room) {
    if (room <= 0 || text.isEmpty() || f.pointSizeF() <= 0)
        return f;
    // Glyph widths do not scale exactly with the size, so a few steps, each
    // shrinking by the measured overshoot.
    for (int i = 0; i < 8; ++i) {
        const int width = QFontMetrics(f).horizontalAdvance(text);
        if (width <= room)
            break;
        const double size = f.pointSizeF() * room / width * 0.98;
        if (size < 1)
            break;
        f.setPointSizeF(size);
    }
    return f;
}

void install_fonts() {
    for (const QString& face : {kGothic, kPGothic, kMincho, kPMincho})
        QFont::insertSubstitution(face, font_family(face));
    // Message boxes and anything without a font of its own.
    // The face the menu uses too, so start-up opens one font file, not two.
    QFont base(QStringLiteral("IPAGothic"));
    base.setPointSizeF(11);
    QApplication::setFont(base);
}

} // namespace m6
