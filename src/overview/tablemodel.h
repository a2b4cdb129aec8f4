#pragma once
// The class table as a model for a table view: one row a learner and the
// class's row last, column 0 the learner, then one column a topic and any
// extra columns. Sorting by a topic goes by the latest score; the class's
// row stays last whichever way the table is sorted.

#include "overview/classtable.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

namespace m6::overview {

class ClassTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setTable(const ClassTable& t);
    bool isMeanRow(int row) const { return row == t_.rows.size(); }
    // The learner of `row` ("" for the class's row).
    QString learner(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static constexpr int SortRole = Qt::UserRole + 1;

private:
    ClassTable t_;
};

class ClassTableSort : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

} // namespace m6::overview
