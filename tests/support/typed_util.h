#pragma once
// Helpers for the tests of the typed-answer drills, the metric drill and the
// notebook: finding controls, fake screens for the hand-offs, mouse strokes
// with buttons held, and a virtual screen of a chosen size.

#include "shell/navigator.h"
#include "support/screens.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace m6test {

// Sends a mouse event with exactly the buttons held that the test says, which
// QTest's own mouse moves cannot.
inline void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                  Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A stroke with the left button: press at the first point, move through the
// others, release at the last.
inline void stroke(QWidget* w, const QList<QPoint>& points) {
    mouse(w, QEvent::MouseButtonPress, points.first(), Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i < points.size(); ++i)
        mouse(w, QEvent::MouseMove, points.at(i), Qt::NoButton, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, points.last(), Qt::LeftButton, Qt::NoButton);
}

// Makes the offscreen platform show one screen of `size`; call before the
// application object is made.
inline void use_virtual_screen(QSize size) {
    const QString path = QDir::temp().filePath(
        QStringLiteral("m6screen_%1x%2.json").arg(size.width()).arg(size.height()));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QStringLiteral("{\"screens\":[{\"name\":\"screen\",\"x\":0,\"y\":0,\"width\":%1,"
                               "\"height\":%2,\"logicalDpi\":96,\"dpr\":1}]}")
                    .arg(size.width())
                    .arg(size.height())
                    .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + path.toUtf8());
}

} // namespace m6test
