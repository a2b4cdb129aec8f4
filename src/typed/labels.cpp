/*
 * Gives a label centred coloured text; the bordered look adds an opaque background colour and the
 * box label's border.
 */
#include "typed/labels.h"

#include "shell/boxlabel.h"
#include "shell/style.h"

#include <QLabel>

namespace m6 {

void plain_label(QLabel* l, const QColor& text) {
    l->setAlignment(Qt::AlignCenter);
    set_text_colour(l, text);
}

void bordered_label(BoxLabel* l, const QColor& text, const QColor& back) {
    plain_label(l, text);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, back);
    l->setPalette(pal);
    // Without this, the Window colour set above is not painted.
    l->setAutoFillBackground(true);
    l->setBoxed(true);
}

} // namespace m6
