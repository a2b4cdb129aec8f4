#include "shell/fonts.h"

#include "shell/layout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>
#include <QToolTip>

namespace m6 {

QString font_family(const QString& designFace) {
    // The IPA Gothic faces draw zero with a slash, so a score of 100 would
    // read "1ØØ"; the UD Gothic faces have a plain zero and the same fixed
    // and proportional widths.
    if (designFace == kGothic)
        return QStringLiteral("BIZ UDGothic");
    if (designFace == kPGothic)
        return QStringLiteral("BIZ UDPGothic");
    if (designFace == kMincho)
        return QStringLiteral("IPAMincho");
    if (designFace == kPMincho)
        return QStringLiteral("IPAPMincho");
    return designFace;
}

QString fallback_family(const QString& designFace) {
    if (designFace == kGothic)
        return QStringLiteral("IPAGothic");
    if (designFace == kPGothic)
        return QStringLiteral("IPAPGothic");
    return QString();
}

QFont design_font(const QString& designFace, double points, bool bold) {
    QFont f(font_family(designFace));
    // A character the first face lacks comes from the IPA face of its kind.
    if (const QString fallback = fallback_family(designFace); !fallback.isEmpty())
        f.setFamilies({font_family(designFace), fallback});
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
    for (const QString& face : {kGothic, kPGothic, kMincho, kPMincho}) {
        QStringList families{font_family(face)};
        if (const QString fallback = fallback_family(face); !fallback.isEmpty())
            families << fallback;
        QFont::insertSubstitutions(face, families);
    }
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
