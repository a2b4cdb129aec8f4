#include "shell/layout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace m6 {

void set_cont(QWidget* cont, int co_width, int co_height, int co_left, int co_top) {
    cont->resize(co_width, co_height);
    cont->move(co_left, co_top);
}

double Scale::product(double design) const {
    if (single)
        return static_cast<double>(static_cast<float>(design) * static_cast<float>(bairitu));
    return design * bairitu;
}

void Scale::place(QWidget* cont, double w, double h, double l, double t) const {
    set_cont(cont, (*this)(w), (*this)(h), originX + (*this)(l), (*this)(t));
}

double Scale::fontSize(double design) const {
    return static_cast<double>(static_cast<float>(design) * static_cast<float>(bairitu));
}

QRect screen_rect() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s != nullptr ? s->geometry() : QRect(0, 0, 800, 600);
}

QRect available_rect() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s != nullptr ? s->availableGeometry() : QRect(0, 0, 800, 600);
}

QSize cover_screen(QWidget* window, bool frameless) {
    const QRect r = frameless ? screen_rect() : available_rect();
    window->setGeometry(r);
    return r.size();
}

int centred_left(int clientWidth, double designWidth, double bairitu) {
    const int width = static_cast<int>(std::lround(designWidth * bairitu));
    return std::max(0, (clientWidth - width) / 2);
}

void place_design_area(QWidget* area, QSize client, double designWidth, double bairitu) {
    const int left = centred_left(client.width(), designWidth, bairitu);
    area->setGeometry(left, 0, client.width() - 2 * left, client.height());
}

void adopt_children(QWidget* from, QWidget* area) {
    const QObjectList kids = from->children();
    for (QObject* o : kids) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w == nullptr || w == area || w->isWindow())
            continue;
        const bool hidden = w->isHidden();
        const QRect place = w->geometry();
        // Taken in stacking order, bottom first, so each lands on top of
        // the ones moved before it.
        w->setParent(area);
        w->setGeometry(place);
        w->setHidden(hidden);
    }
}

double text_factor() {
    const QRect r = available_rect();
    return std::max(1.0, std::min(r.width() / 800.0, r.height() / 600.0));
}

void centre_fixed(QWidget* window, int width, int height) {
    window->setFixedSize(width, height);
    const QRect s = screen_rect();
    window->move(s.x() + (s.width() - width) / 2, s.y() + (s.height() - height) / 2);
}

int narrowed_width() {
    return available_rect().width() * 2 / 3;
}

} // namespace m6
