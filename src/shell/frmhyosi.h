#pragma once
// The topic menu: the program's home screen.

#include "shell/layout.h"
#include "shell/topics.h"

#include <QMainWindow>
#include <QStringList>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;

namespace m6 {

// Starts menu topic `number` (as numbered in the menu, see topics.h) exactly as if it
// had been chosen on the menu and started. Falls back to the menu when the
// topic's screen is not there. Returns the window shown.
QWidget* start_numbered_topic(int number);

class Frmhyosi : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmhyosi(QWidget* parent = nullptr);
    ~Frmhyosi() override;

    double bairitu() const { return scale_.bairitu; }
    // The design grid: 800 wide, 569 high.
    static constexpr double kDesignWidth = 800;
    const QString& keybuf() const { return keybuf_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void set_form();
    void set_font();
    void cmdok_Click();
    void mnuonsiyou_Click();
    void mnunosiyou_Click();
    // Stores the results-book switch; tells the pupil when it cannot be kept.
    void keep_settei();
    void show_seiseki_controls();
    void key_down(int key);

    Scale scale_;
    QString keybuf_;
    QWidget* area_ = nullptr;
    QLabel* lbl1_ = nullptr;
    QListWidget* List1_ = nullptr;
    QPushButton* cmdok_ = nullptr;
    QPushButton* cmdgakusyusya_ = nullptr;
    QPushButton* cmdseiseki_ = nullptr;
    QWidget* imghyosi_ = nullptr;
    QWidget* picerabu_ = nullptr;
    QPushButton* op1_ = nullptr;
    QPushButton* op2_ = nullptr;
    QAction* mnuonsiyou_ = nullptr;
    QAction* mnunosiyou_ = nullptr;
    QAction* mnuyousu_ = nullptr;
    QAction* mnufukusyu_ = nullptr;
};

} // namespace m6
