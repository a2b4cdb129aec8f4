#pragma once
// "まちがえた問題を見る": the problems kept for the learner in use, newest
// first, each with its topic, the answer given, the line on the likely
// mistake, the day and the right days still needed. Only reads.

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace m6 {

class Frmmiru : public QDialog {
    Q_OBJECT
public:
    explicit Frmmiru(QWidget* parent = nullptr);

private:
    QLabel* lblsetumei_ = nullptr;
    QTableWidget* grdmondai_ = nullptr;
    QPushButton* cmdtojiru_ = nullptr;
};

} // namespace m6
