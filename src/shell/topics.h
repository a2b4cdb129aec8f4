#pragma once
// The sixteen topics as the menu lists them. Kept apart from the menu screen
// so code that needs no window (the class report) takes the same titles.

#include <QString>
#include <QStringList>

namespace m6 {

// The sixteen entries, in menu order; the index is what `bangou` holds.
const QStringList& topic_titles();

// A few words for each topic, in menu order, where the whole title does not
// fit (a column of a table).
const QStringList& topic_short_titles();

} // namespace m6
