#pragma once
// What a screen reader hears where nothing it follows has changed: a mark
// after a check, the next problem, the score. And controls it reads as one,
// such as a problem set out as stacked fractions, which read cell by cell
// would come out numerators first, operators last.

#include <QString>
#include <QStringList>
#include <QWidget>

namespace m6 {

// Says a short text once, as a notification: a screen reader speaks it
// whatever has the focus. It draws nothing and takes no input.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);
    // Says `text` (nothing when it is empty); the same text twice is said
    // twice.
    void say(const QString& text);
    // The text said last.
    QString said() const { return accessibleName(); }
    // Everything said since the screen opened, in order (a screen says a
    // few dozen things at most).
    const QStringList& history() const { return history_; }

private:
    QStringList history_;
};

// A container a screen reader reads as one text, its accessible name,
// without reading the controls inside it one by one. It covers its parent
// and lets the mouse through to what lies under it.
class SpokenGroup : public QWidget {
    Q_OBJECT
public:
    explicit SpokenGroup(QWidget* parent);
    // Covers the parent; to be called once the parent has its size.
    void cover();
};

// The text a screen reader says for one of two marks of a check.
QString spoken_mark(bool right);

} // namespace m6
