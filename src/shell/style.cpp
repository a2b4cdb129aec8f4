#include "shell/style.h"

#include <QPushButton>

namespace m6 {

QString button_style(const QColor& face) {
    const bool dark = 0.299 * face.red() + 0.587 * face.green() + 0.114 * face.blue() < 80;
    return QStringLiteral("QPushButton{background-color:%1;color:%2;padding:0px;"
                          "border:2px outset rgb(160,160,160);}"
                          // The focus is a blue frame, so a focused option
                          // button never looks like the chosen, sunken one.
                          "QPushButton:focus{border:2px solid rgb(0,0,255);}"
                          "QPushButton:pressed,QPushButton:checked{border:3px inset "
                          "rgb(96,96,96);padding-top:3px;padding-left:3px;}"
                          "QPushButton:checked:focus{border-color:rgb(0,0,255);}"
                          "QPushButton:disabled{color:rgb(128,128,128);}")
        .arg(face.name(), dark ? QStringLiteral("white") : QStringLiteral("black"));
}

void colour_button(QPushButton* b, const QColor& face) {
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, face);
    b->setPalette(pal);
    b->setStyleSheet(button_style(face));
}

void set_text_colour(QWidget* w, const QColor& text) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    w->setPalette(pal);
}

} // namespace m6
