#include "shell/picture.h"

#include "shell/paths.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace m6 {

QPixmap render_picture(const QString& name, const QSize& size) {
    if (size.isEmpty())
        return QPixmap();
    QSvgRenderer renderer(paths::resource(name));
    if (!renderer.isValid())
        return QPixmap();
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    renderer.render(&p);
    return pm;
}

QIcon program_icon() {
    QIcon icon;
    for (const int side : {16, 32, 48, 64, 128})
        icon.addPixmap(render_picture(QStringLiteral("pictures/mizumo6.svg"), QSize(side, side)));
    return icon;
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
