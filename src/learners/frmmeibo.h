#pragma once
// The teacher's window for a school's class list: choose a class, see who
// would be added (and who goes in by the reading of their name, who cannot,
// who has left the class), then add them.

#include "learners/oneroster.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace m6 {

class Frmmeibo : public QDialog {
    Q_OBJECT
public:
    Frmmeibo(learners::oneroster::Package package, const QString& dataDir,
             QWidget* parent = nullptr);

signals:
    // Learners were added or given the school's readings.
    void imported();

private:
    void preview();
    void cmdyomikomu_Click();
    const learners::oneroster::SchoolClass* chosen() const;

    learners::oneroster::Package package_;
    QString dataDir_;

    QComboBox* cbokurasu_ = nullptr;
    QListWidget* lstkuwawaru_ = nullptr;
    QLabel* lblsetumei_ = nullptr;
    QPushButton* cmdyomikomu_ = nullptr;
    QPushButton* cmdyameru_ = nullptr;
};

} // namespace m6
