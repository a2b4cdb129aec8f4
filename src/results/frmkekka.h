#pragma once
// The results book: the records of finished drills in a grid, the name box
// for the newest record, and erasing the whole book.

#include <QMainWindow>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace m6 {

namespace results {
class KekkaGrid;
}

// The grid's columns and their headers.
extern const QString kKekkaFormat;

class Frmkekka : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmkekka(QWidget* parent = nullptr);

    // The date text of the record appended at load ("" when none was).
    const QString& hiduke() const { return hiduke_; }
    // The file this book reads and writes ("" when it has none it may use).
    const QString& path() const { return path_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void set_layout();
    void set_grid();
    void read_kekka();
    void add_kekka();
    // Saves the book (unless it is over the limit) and hides the window.
    void write_kekka(bool toldAlready = false);
    bool save(bool toldAlready);
    void cmdok_Click();
    void kesu();
    void mnuend_Click();
    void mnuhelp_Click();
    void unload();

    QString path_;
    // The file could not be read as it should, and no copy of it could be
    // kept: nothing is written over it.
    bool writeBlocked_ = false;
    bool unloading_ = false;
    QString hiduke_;

    results::KekkaGrid* Grid1_ = nullptr;
    QLabel* lblnamae_ = nullptr;
    QLineEdit* txtnamae_ = nullptr;
    QPushButton* cmdkesu_ = nullptr;
    QPushButton* cmdok_ = nullptr;
};

} // namespace m6
