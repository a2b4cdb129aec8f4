#include "shell/style.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>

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

// Black, or white on a face too dark for black.
QColor caption_colour(const QColor& face) {
    const bool dark = 0.299 * face.red() + 0.587 * face.green() + 0.114 * face.blue() < 80;
    return dark ? QColor(Qt::white) : QColor(Qt::black);
}

// The coloured buttons' look: the face filled edge to edge, a raised grey
// edge of two pixels (light above and left, grey below and right) that
// turns blue while the button has the focus, and a sunken one of three
// (dark above and left) while it is pressed or chosen, its caption moved
// down and right by three; the caption centred in what the edge leaves.
// The focus is a blue frame, so a focused option button never looks like
// the chosen, sunken one.
class ColourButtonStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* p,
                     const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButton || button == nullptr) {
            QProxyStyle::drawControl(element, option, p, widget);
            return;
        }
        const Edge e = edge(*button);
        p->fillRect(button->rect, button->palette.color(QPalette::Button));
        draw_edge(p, button->rect, e);
        QStyleOptionButton label = *button;
        label.rect = contents(button->rect, e);
        // The caption does not move in the platform's way as well.
        label.state &= ~(State_Sunken | State_On);
        QProxyStyle::drawControl(CE_PushButtonLabel, &label, p, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (type != CT_PushButton || button == nullptr)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const Edge e = edge(*button);
        return size + QSize(2 * e.width + e.shift, 2 * e.width + e.shift);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if ((element != SE_PushButtonContents && element != SE_PushButtonFocusRect) ||
            button == nullptr)
            return QProxyStyle::subElementRect(element, option, widget);
        return contents(button->rect, edge(*button));
    }

private:
    enum class Kind { Raised, Sunken, Plain };
    struct Edge {
        int width;
        int shift; // of the caption, down and right
        Kind kind;
        QColor colour;
    };

    static Edge edge(const QStyleOptionButton& b) {
        const bool focus = (b.state & State_HasFocus) != 0;
        if ((b.state & State_On) != 0)
            return {3, 3, Kind::Sunken, focus ? QColor(0, 0, 255) : QColor(96, 96, 96)};
        if ((b.state & State_Sunken) != 0)
            return {3, 3, Kind::Sunken, QColor(96, 96, 96)};
        if (focus)
            return {2, 0, Kind::Plain, QColor(0, 0, 255)};
        return {2, 0, Kind::Raised, QColor(160, 160, 160)};
    }

    static QRect contents(const QRect& r, const Edge& e) {
        return r.adjusted(e.width + e.shift, e.width + e.shift, -e.width, -e.width);
    }

    // Each side a trapezoid meeting its neighbours on the diagonals, the
    // bottom first and the top last, smoothed, so the corner pixels mix
    // both sides over the face; a plain edge's sides, all of one colour,
    // are bars that overlap at the corners.
    static void draw_edge(QPainter* p, const QRect& r, const Edge& e) {
        const qreal w = e.width;
        const qreal d = e.kind == Kind::Plain ? 0 : w;
        const QColor light = e.kind == Kind::Plain ? e.colour : e.colour.lighter();
        const QColor topLeft = e.kind == Kind::Raised ? light : e.colour;
        const QColor bottomRight = e.kind == Kind::Sunken ? light : e.colour;
        const QRectF b(r);
        const qreal x1 = b.x(), y1 = b.y(), x2 = b.x() + b.width(), y2 = b.y() + b.height();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        const auto side = [p](const QColor& c, const QPolygonF& quad) {
            p->setBrush(c);
            p->drawConvexPolygon(quad);
        };
        side(bottomRight, QPolygonF({QPointF(x1 + d, y2 - w), QPointF(x1, y2), QPointF(x2, y2),
                                     QPointF(x2 - d, y2 - w)}));
        side(bottomRight, QPolygonF({QPointF(x2 - w, y1 + d), QPointF(x2 - w, y2 - d),
                                     QPointF(x2, y2), QPointF(x2, y1)}));
        side(topLeft, QPolygonF({QPointF(x1, y1), QPointF(x1, y2), QPointF(x1 + w, y2 - d),
                                 QPointF(x1 + w, y1 + d)}));
        side(topLeft, QPolygonF({QPointF(x1, y1), QPointF(x1 + d, y1 + w), QPointF(x2 - d, y1 + w),
                                 QPointF(x2, y1)}));
        p->restore();
    }
};

} // namespace

void install_program_style() {
    QApplication::setStyle(new ProgramStyle);
}

void colour_button(QPushButton* b, const QColor& face) {
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, face);
    pal.setColor(QPalette::ButtonText, caption_colour(face));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    b->setPalette(pal);
    // Not a style sheet: each button's sheet was parsed and matched while
    // the window was made, ≈ 0.3 ms a button before the menu appeared.
    static ColourButtonStyle* const look = new ColourButtonStyle;
    b->setStyle(look);
}

void set_text_colour(QWidget* w, const QColor& text) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    w->setPalette(pal);
}

} // namespace m6
