#include "typed/labels.h"

#include "shell/boxlabel.h"

#include <QLabel>

namespace m6 {

void plain_label(QLabel* l, const QColor& text) {
    l->setAlignment(Qt::AlignCenter);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, text);
    l->setPalette(pal);
}

void bordered_label(BoxLabel* l, const QColor& text, const QColor& back) {
    plain_label(l, text);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, back);
    l->setPalette(pal);
    l->setAutoFillBackground(true);
    l->setBoxed(true);
}

} // namespace m6
