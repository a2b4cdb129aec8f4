#include "shell/style.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>

namespace m6 {

namespace {

// A double chevron pointing right (or down), in the text colour, drawn
// only when a menu bar's overflow button is really shown: every menu bar
// asks for it when it is made, and drawing it then was the first painting
// of the run, before any window was up.
class ChevronEngine : public QIconEngine {
public:
    explicit ChevronEngine(bool down) : down_(down) {}
    void paint(QPainter* p, const QRect& rect, QIcon::Mode, QIcon::State) override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->translate(rect.topLeft());
        p->scale(rect.width() / 16.0, rect.height() / 16.0);
        p->setPen(QPen(QApplication::palette().color(QPalette::ButtonText), 1.5));
        if (down_) {
            p->translate(16, 0);
            p->rotate(90);
        }
        for (const double x : {4.0, 9.0})
            p->drawPolyline(QPolygonF({QPointF(x, 4), QPointF(x + 3.5, 8), QPointF(x, 12)}));
        p->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(16, 16)}; }
    QIconEngine* clone() const override { return new ChevronEngine(down_); }
    QString key() const override { return QStringLiteral("m6chevron"); }

private:
    bool down_;
};

class ProgramStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap sp, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (sp != SP_ToolBarHorizontalExtensionButton && sp != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(sp, option, widget);
        return QIcon(new ChevronEngine(sp == SP_ToolBarVerticalExtensionButton));
    }
};

} // namespace

void install_program_style() {
    QApplication::setStyle(new ProgramStyle);
}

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
