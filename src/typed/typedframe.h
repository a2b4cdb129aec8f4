#pragma once
// The frame of the typed-answer drills: a full-screen window scaled to the
// screen's width, a problem counter, the problem, an answer box, a number pad
// with an erase key, the check with praise and ten score marks, a menu back to
// the topic menu or out of the program, and a menu that opens the calculation
// notebook beside the narrowed drill. A drill is ten problems long; then the
// score screen takes over.
//
// A screen built on it makes its own controls, then calls load(); it supplies
// the next problem, the judgement and the places of its own controls.

#include "drill/session.h"
#include "drill/turns.h"
#include "shell/layout.h"

#include <QMainWindow>
#include <QRectF>
#include <QStringList>
#include <QVector>

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;

namespace m6 {

class Announcer;
class AnswerBox;
class BoxLabel;
class FitLabel;
class RemarkPanel;

// What differs between the screens built on the frame, apart from their own
// controls.
struct FrameLook {
    QString name;          // objectName of the window
    QString title;         // caption while the results book is in use
    QString background;    // picture of the form, under pictures/
    QString markPattern;   // picture of score mark %1 (0..9)
    QStringList markNames; // what each score mark shows, for a screen reader
    double mondaiFont = 48;
    bool mondaiBoxed = false; // white with a border, or transparent
    QString tasikameTip;
    int typingLimit = 0; // characters that may be typed into a box; 0 none
    QString key10Caption;
    QString key10Picture; // shown on key 10 instead of a caption
    QString key10Tip;
    QString key10Name; // what key 10 does, for a screen reader
};

class TypedFrame : public QMainWindow, private drill::Turns::View {
    Q_OBJECT
public:
    ~TypedFrame() override;

    double bairitu() const { return scale_.bairitu; }
    bool tasikame_tyu() const { return session_.judging(); }
    // A line is on view and the drill waits for the pupil to go on.
    bool waiting_for_pupil() const { return turns_.waiting(); }
    // 1 for the first problem.
    int mondai_bangou() const { return session_.number() + 1; }
    // The drill's rules; listeners hear every judged problem.
    drill::Session& session() { return session_; }

    // The design grid is 800 wide; it must also fit the drawable height, or
    // the lower keys would fall off a wide screen.
    static constexpr double kDesignWidth = 800;
    static constexpr double kDesignHeight = 540;

protected:
    TypedFrame(drill::Drills& drills, const FrameLook& look, QWidget* parent = nullptr);

    // The rest of the load, once the screen's own controls exist.
    void load();

    // Shows a problem of the screen's topic, drawn or given; the session
    // judges the answer to it.
    virtual void show_problem(const Problem& problem) = 0;
    // The answer written, box by box: by default every answer box.
    virtual QStringList given_answer() const;
    // The problem on view as a screen reader says it: by default the
    // problem label's text.
    virtual QString spoken_problem() const;
    // Places and captions the screen's own controls (set_form, reset_form).
    virtual void place_own(const Scale& s) = 0;
    virtual void font_own(const Scale& s) = 0;
    // Where the line on a likely mistake and its step are shown (design
    // units): a band clear of every control of the screen.
    virtual QRectF remark_place() const;
    // The box the pad and the erase key write into.
    virtual AnswerBox* kakiba() const;
    // A pad key, 0..10.
    virtual void pad_key(int index);
    // Empties the answer boxes for the next problem and puts the writing
    // place back in the first box.
    virtual void clear_answers();

    QWidget* form() const { return form_; }
    const Scale& scale() const { return scale_; }
    const FrameLook& look() const { return look_; }
    AnswerBox* newAnswerBox(const QString& name);

    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    AnswerBox* txtkotae_ = nullptr;
    FitLabel* lblmondai_ = nullptr;
    QMenuBar* bar_ = nullptr;

private:
    float full_bairitu(int width, int height) const;
    void set_form();
    void reset_form();
    void set_font();
    void place_frame();
    void render_marks();
    void render_mark(int i);
    void show_mark(int i);
    // The next problem: the given one, or one the screen draws.
    void next_problem();
    void show_remark();
    // What the drill's pace asks of the screen.
    bool showVerdict(const drill::Verdict& verdict) override;
    void clearVerdict() override;
    void showWaiting(bool waiting) override;
    void showNext() override;
    void handOver(int topic) override;
    void showScore() override;
    // Tells a screen reader the problem now on view, with its counter.
    void announce_problem();
    // Tells a screen reader the mark of the check: its praise or "ちがうよ"
    // and the line under it.
    void announce_mark(bool right);
    void go_on();

    void cmdkesu_Click();
    void cmdtasikame_Click();
    void seikai();
    void matigai();
    void mnumokuji_Click();
    void mnuend_Click();
    // The screen is closed or the program ends: nothing waiting goes on.
    void leave();
    void mnutukau_Click();
    void mnutukawanai_Click();
    // The drill back at full width once the notebook has gone.
    void widen();

    FrameLook look_;
    Scale scale_;
    drill::Session session_;
    drill::Turns turns_;
    // The screen is being left (closed, or the program is ending).
    bool leaving_ = false;
    // The context of the pause after a check; deleted when the screen is
    // left, which cancels the rest of the check.
    QObject* waits_ = nullptr;

    QWidget* form_ = nullptr;
    QLabel* lblmon_ = nullptr;
    QVector<QPushButton*> cmd1_;
    QPushButton* cmdkesu_ = nullptr;
    QPushButton* cmdtasikame_ = nullptr;
    BoxLabel* lbltokuten_ = nullptr;
    // What the wrong answer's mistake probably was, the worked step, and the
    // hint that the drill waits for the pupil.
    RemarkPanel* pansindan_ = nullptr;
    QLabel* lblnokori_ = nullptr; // a review drill: the problems still to come
    void show_nokori();
    QVector<QLabel*> imgten_;
    QLabel* Label1_ = nullptr;
    QAction* mnutukau_ = nullptr;
    QAction* mnutukawanai_ = nullptr;
    Announcer* announcer_ = nullptr;
    bool announced_ = false; // the first problem, once the window is up
};

} // namespace m6
