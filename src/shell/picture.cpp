#include "shell/picture.h"

#include "shell/paths.h"
#include "shell/seams.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace m6 {

namespace {

QPixmap draw(QSvgRenderer& renderer, const QSize& size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    renderer.render(&p);
    return pm;
}

} // namespace

QPixmap render_picture(const QString& name, const QSize& size) {
    if (size.isEmpty())
        return QPixmap();
    QSvgRenderer renderer(paths::resource(name));
    if (!renderer.isValid())
        return QPixmap();
    return draw(renderer, size);
}

QIcon program_icon() {
    // One reading of the drawing for all five sizes.
    QSvgRenderer renderer(paths::resource(QStringLiteral("pictures/mizumo6.svg")));
    QIcon icon;
    if (!renderer.isValid())
        return icon;
    for (const int side : {16, 32, 48, 64, 128})
        icon.addPixmap(draw(renderer, QSize(side, side)));
    return icon;
}

void set_program_icon_soon(QWidget* window) {
    seams().singleShot(0, window, [window] { window->setWindowIcon(program_icon()); });
}

Picture::Picture(const QString& name, QWidget* parent) : QWidget(parent), name_(name) {}

void Picture::setPictureName(const QString& name) {
    name_ = name;
    cache_ = QPixmap();
    update();
}

void Picture::resizeEvent(QResizeEvent*) {
    cache_ = QPixmap();
}

void Picture::paintEvent(QPaintEvent*) {
    if (cache_.isNull() || cache_.size() != size())
        cache_ = render_picture(name_, size());
    if (cache_.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, cache_);
}

} // namespace m6
