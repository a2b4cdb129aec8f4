#pragma once
// Learning from mistakes, wired into the drills: every judged problem of any
// drill is looked at for a likely mistake (said beside the mark) and kept
// for the learner in use while it is still to be learnt; the menu's review
// of missed problems starts from here.

namespace m6 {
namespace drill {
class Drills;
}

void register_review(drill::Drills& drills);

} // namespace m6
