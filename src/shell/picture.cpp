#include "shell/picture.h"

#include "shell/paths.h"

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

} // namespace m6
