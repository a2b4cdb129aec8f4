#pragma once
// Pictures of the resource folder are SVG drawings, rendered at the size of
// the control that shows them. A missing or broken picture gives an empty
// pixmap: the screen goes on without it.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

namespace m6 {

// `name` relative to the resource folder, e.g. "pictures/hyosi.svg".
QPixmap render_picture(const QString& name, const QSize& size);

// The program's icon for a window's title bar, drawn from its SVG with the
// renderer the screens' pictures use, at the sizes window systems ask for.
// QIcon's own reading of an SVG file loads the icon and picture plug-ins
// (and the JPEG library), which a screen otherwise never needs.
QIcon program_icon();

// Gives `window` the program's icon once the event loop runs again, so that
// a window is not kept from the screen while the icon is drawn (≈ 2 ms).
void set_program_icon_soon(QWidget* window);

} // namespace m6

#include <QWidget>

namespace m6 {

// An image control showing a picture of the resource folder stretched to its
// box. The drawing is rendered when first painted, so a screen opens without
// waiting for its pictures.
class Picture : public QWidget {
    Q_OBJECT
public:
    explicit Picture(const QString& name, QWidget* parent = nullptr);
    void setPictureName(const QString& name);
    QString pictureName() const { return name_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QString name_;
    QPixmap cache_;
};

} // namespace m6
