#pragma once
// The score screen after a drill: who learned, the score out of 100, the
// storing of the result in the results book, and the four ways on.

#include "results/drillrecord.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace m6 {
namespace drill {
class Drills;
}

class Announcer;

class Frmtokuten : public QWidget {
    Q_OBJECT
public:
    explicit Frmtokuten(const drill::Drills& drills, QWidget* parent = nullptr);
    ~Frmtokuten() override;

    // The results book loaded for this drill (nullptr when the book is off
    // or has been unloaded).
    QWidget* book() const { return book_; }
    float unit() const { return U_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const drill::Drills& drills_;
    void place();
    void cmdkekka_Click();
    void Command1_Click();
    void Command2_Click();
    void unload_book();

    float U_ = 0;
    qint16 V_ = 0;
    void load_book();
    // The drill's record goes into the book at its first load only.
    results::DrillRecordOnce record_;
    QPointer<QWidget> book_;
    QPixmap background_;

    QWidget* area_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* lblfukusyu_ = nullptr; // after a review: how many left it today
    void show_left();
    QPushButton* cmdkekka_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    Announcer* announcer_ = nullptr;
    bool announced_ = false;
};

} // namespace m6
