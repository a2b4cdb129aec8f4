#pragma once
// What the two fraction drill screens have in common: the opening picture
// and its wait, the answer boxes with their blinking write position, the
// number pad and the keyboard, the tool panel (hints, repeat, back, end,
// scratch pad), judging with its marks, sounds and messages, the pause
// before the next problem and the hand-over to the score screen.
//
// A screen derives from FractionDrill, makes the controls of its own problem
// row, score display and hint panel, then calls load(). It states only what
// differs through the hooks below.

#include "drill/session.h"
#include "drill/turns.h"
#include "fractions/judge.h"
#include "fractions/problemset.h"
#include "shell/layout.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QTimer;

namespace m6 {

class Announcer;
class Bar;
class ClickLabel;
class RemarkPanel;
class ScratchPad;
class SpokenGroup;

class FractionDrill : public QWidget, private drill::Turns::View {
    Q_OBJECT
public:
    ~FractionDrill() override;

    // The state of the drill, for tests and checks.
    double bairitu() const { return scale_.bairitu; }
    int gamen_takasa() const { return gamen_takasa_; }
    int kaku_basyo() const { return kaku_basyo_; }
    int mondai_bangou() const { return session_.number(); }
    bool naosi_flag() const { return session_.repeating(); }
    bool hantei_chuu() const { return session_.judging(); }
    // A line is on view and the drill waits for the pupil to go on.
    bool waiting_for_pupil() const { return turns_.waiting(); }
    bool junbi_zumi() const { return session_.begun(); }
    const fractions::Order& junban() const { return junban_; }
    const std::array<QString, fractions::kMaxLines>& mondai_gyou() const { return mondai_gyou_; }
    fractions::StoredAnswer kotae() const { return kotae_; }
    // The problem line on view: drawn from the problem set, or given.
    QString current_line() const;
    // The drill's rules; listeners hear every judged problem.
    drill::Session& session() { return session_; }

    // The design screen: 800 x 600; only its height follows the screen, and
    // on a wider screen the designed area is centred.
    static constexpr double kDesignWidth = 800;

protected:
    explicit FractionDrill(drill::Drills& drills, QWidget* parent = nullptr);

    // Places and sizes every control, sets the fonts and starts the drill:
    // called once at the end of the screen's own constructor.
    void load();

    // --- hooks ---------------------------------------------------------
    // The problem file for the kind in PASS::syurui, "" when the screen does
    // not serve that kind.
    virtual QString problem_file(int kind) const = 0;
    // load_mondai's steps for the kind before the first problem is shown.
    virtual void prepare_kind(int /*kind*/) {}
    // Shows the operands of line `f` and keeps the screen's own fields
    // (cancel factors or operators). The stored answer is kept by the base.
    virtual void show_fields(const fractions::Fields& f) = 0;
    // What the loaded drill shows besides the operands and answer boxes.
    virtual void show_problem_area() = 0;
    // A right answer: the score display; `scored` is false on a repeated
    // problem. Called after the session has counted it (right_count()).
    virtual void count_right(bool scored) = 0;
    virtual void hint1() = 0;
    virtual void hint2() {}
    virtual void imghinto2_clicked() {}
    // After "もう一度": hide again what the problem does not use.
    virtual void rehide_unused() {}
    virtual void place_own_controls() = 0;
    // The right edge (design units) of the band under the marks where the
    // line and its step are shown: clear of whatever the screen shows there.
    virtual double remark_right() const { return 795; }
    virtual void set_own_fonts() = 0;
    // The problem on view as a screen reader says it, in reading order.
    virtual QString spoken_problem() const = 0;

    // --- shared helpers -----------------------------------------------
    QLabel* make_label(QWidget* parent, const QString& name, const QString& text = QString());
    // A label inside a single black border, whatever colour its text has.
    QLabel* make_box_label(QWidget* parent, const QString& name, const QString& text = QString());
    Bar* make_bar(QWidget* parent, const QString& name);
    // A design line from (x1, y) to (x2, y), scaled but not rounded.
    void place_bar(Bar* bar, double x1, double y, double x2, int width = 3);
    // Sets a label's text at its design font, made smaller only when the
    // text would not fit the label.
    void set_fitted_text(QLabel* label, const QString& text);
    void set_design_font(QWidget* w, const QString& face, double designSize, bool bold);
    static void set_colours(QWidget* w, const QColor& text, const QColor& back = QColor());
    void open_hint_panel(); // shows pichinto above the pad, below the marks
    bool pad_in_use() const;
    int operand_value(int k) const; // lblmon(k) read back as a number
    int right_count() const { return session_.right(); }

    Scale scale_{1.0, false};
    int gamen_takasa_ = 0;

    // The operands, operators, bars and "＝": read by a screen reader as
    // one sentence, the problem, whatever order they stand in.
    SpokenGroup* picmondai_ = nullptr;

    QLabel* lblmondaisu_ = nullptr;
    QLabel* lblgakusyusya_ = nullptr;
    QWidget* pictool_ = nullptr;
    std::array<ClickLabel*, 6>
        img_{}; // imghinto, imghinto1, imgmoitido, imgmodoru, imgend, imgkeisan
    std::array<ClickLabel*, 6> la2_{};
    std::array<QLabel*, 6> lblmon_{};
    Bar* line1_ = nullptr;
    Bar* Line2_ = nullptr;
    QLabel* lblha_ = nullptr;
    std::array<ClickLabel*, 3> lblkotae_{};
    QLabel* label1_ = nullptr;
    QWidget* pickeisan_ = nullptr;
    std::array<QPushButton*, 10> cmd1_{};
    QPushButton* cmdnaosi_ = nullptr;
    QPushButton* cmdtugi_ = nullptr;
    QPushButton* cmdtasikame_ = nullptr;
    QLabel* lblmaru_ = nullptr;
    QLabel* lblbatu_ = nullptr;
    // What the wrong answer's mistake probably was, the worked step, and the
    // hint that the drill waits for the pupil.
    RemarkPanel* pansindan_ = nullptr;
    QLabel* lblnokori_ = nullptr; // a review drill: the problems still to come
    QWidget* pichinto_ = nullptr;
    ClickLabel* imghinto2_ = nullptr;
    QLabel* lblhinto1_ = nullptr;
    QLabel* lblhinto2_ = nullptr;
    QWidget* pichajime_ = nullptr;
    QLabel* lblotoari_ = nullptr;
    ScratchPad* picsitagaki_ = nullptr;
    QPushButton* cmdmodoru_ = nullptr;
    QPushButton* cmdkesu_ = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void set_form();
    void set_font();
    void opening_timer();
    bool load_mondai();
    // The problem due: given, or the next of the set.
    void show_mondai();
    void show_problem(const Problem& problem);
    void show_remark();
    void go_on();
    // What the drill's pace asks of the screen.
    bool showVerdict(const drill::Verdict& verdict) override;
    void clearVerdict() override;
    void showWaiting(bool waiting) override;
    void showNext() override;
    void handOver(int topic) override;
    void showScore() override;
    void blink();
    void paint_box(int i, const QColor& c);
    QColor normal_colour() const;
    QColor highlight_colour() const;
    void write_digit(int digit);
    void empty_box();
    void next_box();
    void cmdtasikame_Click();
    void seikai();
    void matigai();
    void clear_kotae();
    void moitido();
    void yarinaosi();
    void modoru();
    void end();
    void open_pad();
    void close_pad();
    void set_counter();
    // Tells a screen reader the problem now on view, with its counter.
    void announce_problem();
    // Tells a screen reader the mark of the check, with the line beside it.
    void announce_mark(bool right);
    // The scratch pad from the keyboard: opened, or put away when open.
    void toggle_pad();
    bool tools_ready() const;
    bool key_down(int key);
    void render_tool_pictures();
    void restack();

    std::array<QString, fractions::kMaxLines> mondai_gyou_;
    fractions::Order junban_{};
    drill::Session session_;
    drill::Turns turns_;
    fractions::StoredAnswer kotae_;
    qint16 kaku_basyo_ = 0;
    qint16 tenmetu_ = 0;
    bool closing_ = false;
    // The context of the opening wait and of the pause after a judgement;
    // deleted when the screen closes, which cancels whatever still waits.
    QObject* waits_ = nullptr;
    QTimer* blinkTimer_ = nullptr;
    Announcer* announcer_ = nullptr;
};

} // namespace m6
