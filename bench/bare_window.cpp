// The yardstick for start-up: a bare Qt window with a list and a button,
// shown the plain way.

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* list = new QListWidget;
    for (int i = 1; i <= 16; ++i)
        list->addItem(QStringLiteral("Item %1").arg(i));
    layout->addWidget(list);
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    w.resize(800, 600);
    w.show();
    return app.exec();
}
