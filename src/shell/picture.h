#pragma once
// Pictures of the resource folder are SVG drawings, rendered at the size of
// the control that shows them. A missing or broken picture gives an empty
// pixmap: the screen goes on without it.

#include <QPixmap>
#include <QSize>
#include <QString>

namespace m6 {

// `name` relative to the resource folder, e.g. "pictures/hyosi.svg".
QPixmap render_picture(const QString& name, const QSize& size);

} // namespace m6
