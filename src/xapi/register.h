#pragma once
// Learning records for the school's LRS, wired into the program: every drill
// is heard, its statements queued and sent in the background, and the
// teachers' commands --set-lrs and --send-statements.

#include "xapi/statement.h"

#include <QString>

namespace m6 {
namespace drill {
class Drills;
}

// Hears every drill of `drills` and adds the teachers' commands.
void register_xapi(drill::Drills& drills);

namespace xapi {

// The settings group "xapi" of the settings store.
Lrs load_lrs();
bool save_lrs(const Lrs& lrs);

// Sends what an earlier run left in the queue, when an LRS is set. The
// program calls it a moment after its first window is up.
void send_leftovers();

// For the class overview: how many statements wait for the LRS, as one line
// for the teacher; "" when no LRS is set and nothing waits.
QString queue_note(const QString& dataDir);

} // namespace xapi
} // namespace m6
