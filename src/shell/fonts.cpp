#include "shell/fonts.h"

#include "shell/layout.h"

#include <QApplication>
#include <QStringList>
#include <QToolTip>

namespace m6 {

QFont design_font(const QString& designFace, double points, bool bold) {
    // One family: a character the face lacks still comes from the best
    // face fontconfig knows, looked up the first time one is missing. A
    // second family named here would make Qt ask fontconfig to rank every
    // installed face for each kind of writing in a text before its first
    // line is laid out (≈ 2 ms before a window appears), and the IPA face
    // it named drew nothing: the UD faces hold every character it has.
    QFont f(font_family(designFace));
    if (points > 0)
        f.setPointSizeF(points);
    f.setBold(bold);
    f.setStyleHint(designFace == kMincho || designFace == kPMincho ? QFont::Serif
                                                                   : QFont::SansSerif);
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
