#pragma once
// The results grid: a read-only table with one fixed header row (row 0) and
// one fixed first column (column 0), its columns set up from a format string
// such as "^回　数　|>得　点   " (alignment mark, then the header text; the
// column is as wide as its header text). Cells are addressed as in the book:
// row 0 is the header row and column 0 the fixed column.

#include <QList>
#include <QString>
#include <QTableWidget>

namespace m6::results {

struct GridColumn {
    Qt::Alignment align = Qt::AlignLeft;
    QString header;
};

// Splits a format string into its columns: sections separated by "|", each
// optionally led by "<" (left), "^" (centred) or ">" (right).
QList<GridColumn> parse_format_string(const QString& format);

class KekkaGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit KekkaGrid(QWidget* parent = nullptr);

    void setFormatString(const QString& format);
    QString formatString() const { return format_; }
    // Rows and columns in all, the fixed ones included.
    void setRows(int rows);
    int rows() const { return rowCount() + 1; }
    int cols() const { return columnCount() + 1; }
    Qt::Alignment columnAlignment(int col) const;

    void setTextMatrix(int row, int col, const QString& text);
    QString textMatrix(int row, int col) const;

    // The fixed cells' colour.
    static QColor fixedColour() { return QColor(0, 255, 255); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyWidths();
    QString format_;
    QList<GridColumn> columns_;
    QString corner_;
    QWidget* cornerButton_ = nullptr;
};

} // namespace m6::results
