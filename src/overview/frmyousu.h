#pragma once
// "クラスのようす": the teacher's view over every results book of the data
// folder (and of any folder added): the class table, a progress chart and
// export to CSV and PDF. It only reads the books.

#include "overview/chartdata.h"
#include "overview/classtable.h"
#include "overview/gather.h"

#include <QMainWindow>
#include <QModelIndex>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace m6::overview {

class ClassTableModel;
class ProgressChart;

class Frmyousu : public QMainWindow {
    Q_OBJECT
public:
    // Reads the books of `folders` (the program's data folder when empty).
    explicit Frmyousu(const QStringList& folders = {}, QWidget* parent = nullptr);
    ~Frmyousu() override;

    const Gathered& gathered() const { return gathered_; }
    // The chart's current content (what the chart widget shows).
    const ChartData& chartShown() const { return chartShown_; }
    bool hasChart() const { return chart_ != nullptr; }

    void chooseChart(const ChartSelection& s);

private:
    void readBooks();
    void fillChoices();
    void showChart();
    void addFolder();
    void exportCsv();
    void exportPdf();
    bool writeFile(const QString& title, const QString& suggested, const QString& filter,
                   const std::function<QByteArray()>& bytes);
    void tableClicked(const QModelIndex& index);

    QStringList folders_;
    Gathered gathered_;
    ClassTable table_;
    ChartData chartShown_;

    QLabel* lblfolder_ = nullptr;
    QLabel* lblmondai_ = nullptr;
    QPushButton* cmdfolder_ = nullptr;
    QTableView* tblkurasu_ = nullptr;
    ClassTableModel* model_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
    QComboBox* cbogurafu_ = nullptr;
    std::unique_ptr<ProgressChart> chart_;
    QPushButton* cmdcsv_ = nullptr;
    QPushButton* cmdpdf_ = nullptr;
    QPushButton* cmdtojiru_ = nullptr;
};

} // namespace m6::overview
