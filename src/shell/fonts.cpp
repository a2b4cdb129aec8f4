#include "shell/fonts.h"

#include "shell/layout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>
#include <QToolTip>

namespace m6 {

QFont design_font(const QString& designFace, double points, bool bold) {
    QFont f(font_family(designFace));
    // A character the first face lacks comes from the IPA face of its kind.
    f.setFamilies(font_families(designFace));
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
        QFont::insertSubstitutions(face, font_families(face));
    // Message boxes and anything without a font of its own.
    // The face the menu uses too, so start-up opens one font file, not two.
    QFont base = design_font(kGothic, 11);
    QApplication::setFont(base);
    QToolTip::setFont(screen_text_font());
}

QFont screen_text_font() {
    QFont f = QApplication::font();
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * text_factor());
    return f;
}

} // namespace m6
