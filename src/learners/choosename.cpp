#include "learners/choosename.h"

#include "results/kekkafile.h"
#include "results/loadreport.h"
#include "shell/cp932.h"

namespace m6::learners {

namespace {

const QString kRosterTitle = QStringLiteral("学習者の名簿");
const QString kChangeName = QStringLiteral("名前を変える。");

NameChoice refused(const QString& message, const QString& title, bool warning) {
    NameChoice c;
    c.outcome = NameChoice::Outcome::Refused;
    c.message = message;
    c.title = title;
    c.warning = warning;
    return c;
}

NameChoice chosen(const QString& name) {
    NameChoice c;
    c.outcome = NameChoice::Outcome::Chosen;
    c.name = name;
    return c;
}

} // namespace

NameChoice choose_name(const QString& text, NameSource source, const QStringList& roster) {
    if (source == NameSource::Roster) {
        if (text.isEmpty())
            return {};
        // A roster edited by hand may hold a name that cannot be a file name.
        if (const auto problem = results::name_problem(text))
            return refused(*problem + QStringLiteral("\r") + results::kTellTeacher, kRosterTitle,
                           true);
        return chosen(text);
    }
    // What is written is what is read back after a restart, so the name is
    // taken in that form from the start.
    const QString name = cp932::round_trip(text);
    if (name.isEmpty())
        return {};
    if (roster.contains(name)) {
        NameChoice c = refused(QStringLiteral("同じ名前はだめです。"), kChangeName, false);
        c.taken = true;
        return c;
    }
    // The name becomes part of a file name and a line of the roster.
    auto problem = results::name_problem(text);
    if (!problem)
        problem = results::name_problem(name);
    if (problem)
        return refused(*problem, kChangeName, true);
    return chosen(name);
}

} // namespace m6::learners
