#pragma once
// The results book: the records of finished drills in a grid, the name box
// for the newest record, and erasing the whole book.

#include "results/bookmodel.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace m6 {
namespace drill {
class Drills;
}

namespace results {
class KekkaGrid;
} // namespace results

// The grid's columns and their headers.
extern const QString kKekkaFormat;

class Frmkekka : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmkekka(const drill::Drills& drills, QWidget* parent = nullptr);
    ~Frmkekka() override;

    // The date text of the record appended at load ("" when none was).
    const QString& hiduke() const { return hiduke_; }
    // The file this book reads and writes ("" when it has none it may use).
    const QString& path() const { return book_.path(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const drill::Drills& drills_;
    void set_layout();
    void set_grid();
    void read_kekka();
    // Shows what the book holds, the newest row current when `toNewest`.
    void show_records(bool toNewest = true);
    // Makes the 0-based row current and scrolls it into view.
    void show_row(int row);
    void add_kekka();
    // Saves the book (unless it is over the limit) and hides the window.
    // False when the change waits for another program and is to be tried
    // again; the window then stays as it is.
    // The learner is no longer on the roster: asks whether the drill's
    // record goes into the shared book instead.
    bool keep_in_shared_book(bool toldAlready);
    bool write_kekka(bool toldAlready = false);
    bool save(bool toldAlready);
    void cmdok_Click();
    void kesu();
    void mnuend_Click();
    void mnuhelp_Click();
    void unload();

    // The records this window shows and saves.
    results::BookModel book_;
    bool unloading_ = false;
    QString hiduke_;
    QList<QKeySequence> menuKeys_;

    results::KekkaGrid* Grid1_ = nullptr;
    QLabel* lblnamae_ = nullptr;
    QLineEdit* txtnamae_ = nullptr;
    QPushButton* cmdkesu_ = nullptr;
    QPushButton* cmdok_ = nullptr;
};

} // namespace m6
