#pragma once
// The learner chooser: everyone together, a learner from the roster, or a
// new learner; it keeps the roster and the learners' own results files.

#include "learners/rostermodel.h"

#include <QMainWindow>
#include <QString>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace m6 {

class Frmsiyousya : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmsiyousya(QWidget* parent = nullptr);

    qint16 sentaku() const { return sentaku_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void List1_Click();
    // Chooses an option button by code; its handler runs as on a click.
    void choose(QPushButton* option);
    void Command2_Click();
    void cmddel_Click();
    void mnuallclear_Click();
    void mnumeibo_Click();
    // Shows the roster again after a class list added learners.
    void after_import();
    void read_roster();
    // Shows the roster a change left, or tells why it was not made.
    bool roster_changed(const learners::RosterResult& r);
    // Shows the roster's names in the list.
    void show_names();
    void refuse(const QString& text);

    qint16 sentaku_ = 0;
    // The roster this window shows and changes.
    learners::RosterModel roster_;

    QPushButton* Option1_ = nullptr;
    QPushButton* Option2_ = nullptr;
    QPushButton* Option3_ = nullptr;
    QPushButton* cmddel_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QListWidget* List1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QAction* mnuallclear_ = nullptr;
    QAction* mnugakusyu_ = nullptr;
    QAction* mnumeibo_ = nullptr;
};

} // namespace m6
