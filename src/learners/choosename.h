#pragma once
// The learner chooser's rules for the name chosen with "OK": a name from the
// roster, or a new learner's typed name, before anything is added or a book
// opened. The chooser only shows what this answers.

#include <QString>
#include <QStringList>

namespace m6::learners {

enum class NameSource {
    Roster, // chosen in the list of the roster
    Typed,  // typed for a new learner
};

struct NameChoice {
    enum class Outcome {
        Chosen,  // `name` is the learner's name
        Nothing, // nothing to choose (an empty row or box); nothing said
        Refused, // `message` says why, under `title`
    };
    Outcome outcome = Outcome::Nothing;
    // The name as it is written and read back (code page 932).
    QString name;
    QString message;
    QString title;
    // Said as a warning (a plain message otherwise).
    bool warning = false;
    // The roster holds the typed name already: the box starts again empty.
    bool taken = false;
};

// What "OK" makes of `text` from `source`, with `roster` the names the
// chooser holds. A typed name is taken in the form it reads back after a
// restart, and refused when that form is on the roster already or when it,
// or what was typed, cannot be a learner's file name. A roster name that
// cannot be a file name (a roster edited by hand) is refused, and the pupil
// asked to tell the teacher.
NameChoice choose_name(const QString& text, NameSource source, const QStringList& roster);

} // namespace m6::learners
