#include "shell/spoken.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace m6 {

namespace {

// Read as one text: the controls inside are left out of what a screen
// reader walks through.
class SpokenGroupAccessible : public QAccessibleWidget {
public:
    explicit SpokenGroupAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

QAccessibleInterface* spokenFactory(const QString& className, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (w == nullptr)
        return nullptr;
    if (className == QLatin1String("m6::Announcer"))
        return new QAccessibleWidget(w, QAccessible::Notification);
    if (className == QLatin1String("m6::SpokenGroup"))
        return new SpokenGroupAccessible(w);
    return nullptr;
}

void installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(spokenFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    installFactory();
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Shown, so a screen reader takes it for something on view, but one
    // pixel that draws nothing.
    setGeometry(0, 0, 1, 1);
}

void Announcer::say(const QString& text) {
    if (text.isEmpty())
        return;
    // The name carries the text (a change of name is itself an event); the
    // showing of a notification is what a screen reader speaks.
    history_ << text;
    setAccessibleName(text);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

SpokenGroup::SpokenGroup(QWidget* parent) : QWidget(parent) {
    installFactory();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void SpokenGroup::cover() {
    if (parentWidget() != nullptr)
        setGeometry(parentWidget()->rect());
}

QString spoken_mark(bool right) {
    return right ? QStringLiteral("まる　せいかい") : QStringLiteral("ばつ　まちがい");
}

} // namespace m6
