#include "typed/labels.h"

#include <QLabel>

namespace m6 {

void plain_label(QLabel* l, const QColor& text) {
    l->setAlignment(Qt::AlignCenter);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, text);
    l->setPalette(pal);
}

void bordered_label(QLabel* l, const QColor& text, const QColor& back) {
    plain_label(l, text);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, back);
    l->setPalette(pal);
    // A plain frame would be drawn in the text's colour; the text keeps the
    // palette's, which the praise changes.
    l->setStyleSheet(QStringLiteral("QLabel{border:1px solid rgb(0,0,0);background-color:%1;}")
                         .arg(back.name()));
}

} // namespace m6
