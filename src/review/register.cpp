#include "review/register.h"

#include "diagnosis/diagnosis.h"
#include "drill/session.h"
#include "problem/rules.h"
#include "review/frmmiru.h"
#include "review/review.h"
#include "review/reviewfile.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/screens.h"
#include "shell/seams.h"
#include "shell/topics.h"

#include <QApplication>
#include <QFileInfo>

#include <memory>
#include <optional>

namespace m6 {

namespace {

const QString kTitle = QStringLiteral("まちがえた問題のふくしゅう");

// The review file of the learner in use, beside the learner's results book;
// nullopt when the name cannot be part of a file name.
std::optional<QString> review_path() {
    const auto name = review::review_file_name(PASS::kojin, PASS::namae);
    if (!name)
        return std::nullopt;
    return paths::data(*name);
}

// A kept problem can be asked again while its topic has a screen and, for a
// fraction topic, its problem set is still there.
bool topic_available(int number) {
    const Topic* t = topic_numbered(number);
    const ProblemRules* rules = problem_rules(number);
    if (t == nullptr || rules == nullptr || !Navigator::instance().has(t->screen))
        return false;
    return !rules->available || rules->available();
}

// Said after the judgement has been shown, never in the middle of it; the
// drill goes on either way.
void tell_later(const QString& text) {
    seams().singleShot(0, qApp, [text] {
        seams().message(QApplication::activeWindow(), text, QStringLiteral("ミズモ　６年"),
                        MsgButtons::Ok, MsgIcon::Warning);
    });
}

// A damaged file is told each time one is kept aside (the next write mends
// it); a file that cannot be written is told once a run, not at every answer.
void report(const review::Update& u) {
    static bool toldUnsaved = false;
    if (!u.keptAside.isEmpty()) {
        tell_later(QStringLiteral("まちがえた問題の記録が読めなかったので、\r"
                                  "「%1」として別にのこしました。\r"
                                  "記録は、ここからまた始めます。")
                       .arg(QFileInfo(u.keptAside).fileName()));
        return;
    }
    if ((u.saved == review::Saved::Failed || u.saved == review::Saved::Blocked) && !toldUnsaved) {
        toldUnsaved = true;
        tell_later(QStringLiteral("まちがえた問題を記録できませんでした。\r"
                                  "学習は、このままつづけられます。"));
    }
}

// Keeps a wrong answer, or notes a right one of a kept problem, in the file
// of the learner who answered (`path`, taken when the answer was judged).
// The second try at the problem before (F3) does not count: it was just
// shown answered, so a right answer there is no day's learning.
void keep(drill::Drills& drills, const drill::Judged& j, const std::optional<QString>& path) {
    if (!path || (j.right && !j.scored))
        return;
    const Problem& problem = j.problem;
    const QDateTime now = seams().now();
    const QString code = problem_code(problem);
    const int topic = j.topic;
    std::function<void(QList<review::Item>&)> change;
    if (j.right) {
        change = [&drills, topic, code, today = now.date()](QList<review::Item>& items) {
            const qsizetype before = items.size();
            review::add_right(items, topic, code, today);
            // Counted for the score screen of a review drill.
            if (items.size() < before && drills.plan.active())
                ++drills.plan.left;
        };
    } else {
        review::Item item;
        item.topic = topic;
        item.problem = code;
        item.answer = j.answer;
        if (const auto f = diagnosis::diagnose(problem, j.answer))
            item.method = f->id;
        item.missed = now.date();
        change = [item](QList<review::Item>& items) { review::add_wrong(items, item); };
    }
    // No topic check here: a problem set missing for a moment (a teacher
    // replacing it) must not cost the kept problems of its topic. The review
    // itself leaves out, and drops, what can no longer be asked.
    report(review::update_review(*path, now, {}, change));
}

// Hears every drill. The file is written once the mark is up, so the pupil
// never waits on it (another program's save holding the folder's lock).
class Keeper : public drill::Listener {
public:
    explicit Keeper(drill::Drills& drills) : drills_(drills) {}
    void judged(const drill::Judged& j) override {
        seams().singleShot(0, qApp,
                           [&drills = drills_, j, path = review_path()] { keep(drills, j, path); });
    }

private:
    drill::Drills& drills_;
};

Remark remark(const drill::Judged& j) {
    if (j.right)
        return {};
    const auto f = diagnosis::diagnose(j.problem, j.answer);
    return f ? Remark(f->line, f->step) : Remark();
}

bool review_available() {
    const auto path = review_path();
    if (!path)
        return false;
    review::Loaded loaded = review::read_review_file(*path);
    review::drop_unusable(loaded.items, topic_available);
    return !loaded.items.isEmpty();
}

bool start_review(drill::Drills& drills, QWidget* from) {
    const auto path = review_path();
    const QDateTime now = seams().now();
    QList<review::Item> chosen;
    if (path) {
        const review::Update u = review::update_review(*path, now, topic_available);
        report(u);
        chosen = review::choose(u.items, now.date());
    }
    if (chosen.isEmpty()) {
        seams().message(from, QStringLiteral("ふくしゅうする問題は、いまはありません。"), kTitle,
                        MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    const QList<Problem> given = review::review_drill(chosen);
    if (given.isEmpty())
        return false;
    drills.plan.start(given);
    PASS::bangou = static_cast<qint16>(row_of_topic(given.first().topic));
    PASS::naiyou = review::kReviewTitle;
    PASS::kaisi = true;
    if (start_topic() == nullptr) {
        drills.plan.stop();
        return false;
    }
    return true;
}

} // namespace

void register_review(drill::Drills& drills) {
    drills.adopt(std::make_unique<Keeper>(drills));
    drills.setRemarker(remark);
    // A learner's name tells learners apart; everyone learning together is
    // one learner.
    drills.setLearnerSource(
        [] { return PASS::kojin ? QStringLiteral("k:") + PASS::namae : QStringLiteral("all"); });
    Navigator::instance().add(screens::frmmiru, [] { return new Frmmiru; });
    Navigator::instance().addCommand(screens::fukusyu,
                                     MenuCommand{review_available, [&drills](QWidget* from) {
                                                     return start_review(drills, from);
                                                 }});
}

} // namespace m6
