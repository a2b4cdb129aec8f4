#pragma once
// "クラスのようす": the teacher's view over every results book of the data
// folder (and of any folder added, remembered for the next time): the class
// table with the names kept in view, a period, a progress chart with the
// class mean, and export to CSV, PDF and the 個人票. It only reads the books.

#include "overview/chartdata.h"
#include "overview/classtable.h"
#include "overview/gather.h"

#include <QMainWindow>
#include <QModelIndex>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QVBoxLayout;

namespace m6::overview {

class ClassTableModel;
class ProgressChart;

class Frmyousu : public QMainWindow {
    Q_OBJECT
public:
    // Reads the books of `folders`; when empty, of the program's data folder
    // and the folders remembered from the last time.
    explicit Frmyousu(const QStringList& folders = {}, QWidget* parent = nullptr);
    ~Frmyousu() override;

    // Everything read, and what the table, the chart and the exports show
    // (kept to the period when one is set).
    const Gathered& gathered() const { return gathered_; }
    const Gathered& shown() const { return shown_; }
    // The chart's current content (what the chart widget shows).
    const ChartData& chartShown() const { return chartShown_; }
    bool hasChart() const { return chart_ != nullptr; }

    void chooseChart(const ChartSelection& s);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readBooks();
    void applyPeriod();
    void fillChoices();
    void showChart();
    void addFolder();
    void removeFolder();
    void fillFolders();
    void exportCsv();
    void exportPdf();
    void exportSheets();
    bool writeFile(const QString& title, const QString& suggested, const QString& filter,
                   const std::function<QByteArray()>& bytes);
    void tableClicked(const QModelIndex& index);
    void sortBy(int column);
    void placeFrozen();
    void copyRowHeights();

    QStringList folders_;
    Gathered gathered_;
    Gathered shown_;
    ClassTable table_;
    ChartData chartShown_;

    QVBoxLayout* info_ = nullptr; // lines about what was read, one under another
    QLabel* lblfolder_ = nullptr;
    QLabel* lblmondai_ = nullptr;
    QPushButton* cmdfolder_ = nullptr;
    QComboBox* cbofolder_ = nullptr;
    QPushButton* cmdhazusu_ = nullptr;
    QCheckBox* chkkikan_ = nullptr;
    QDateEdit* datfrom_ = nullptr;
    QDateEdit* datto_ = nullptr;
    QComboBox* cbonarabi_ = nullptr;
    QTableView* tblkurasu_ = nullptr;
    QTableView* tblnamae_ = nullptr; // the name column, kept in view
    ClassTableModel* model_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
    QComboBox* cbogurafu_ = nullptr;
    std::unique_ptr<ProgressChart> chart_;
    QPushButton* cmdcsv_ = nullptr;
    QPushButton* cmdpdf_ = nullptr;
    QPushButton* cmdkojin_ = nullptr;
    QPushButton* cmdtojiru_ = nullptr;
};

} // namespace m6::overview
