#include "results/kekkagrid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>

namespace m6::results {

QList<GridColumn> parse_format_string(const QString& format) {
    QList<GridColumn> cols;
    for (const QString& section : format.split(QLatin1Char('|'))) {
        GridColumn c;
        QString text = section;
        if (!text.isEmpty()) {
            const QChar mark = text.front();
            if (mark == u'<' || mark == u'^' || mark == u'>') {
                c.align = mark == u'<'   ? Qt::AlignLeft
                          : mark == u'^' ? Qt::AlignHCenter
                                         : Qt::AlignRight;
                text.remove(0, 1);
            }
        }
        c.header = text;
        cols.append(c);
    }
    return cols;
}

KekkaGrid::KekkaGrid(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    const QString fixed = QStringLiteral("QHeaderView::section{background-color:rgb(0,255,255);"
                                         "color:black;padding:0px;border:none;"
                                         "border-right:1px solid rgb(128,128,128);"
                                         "border-bottom:1px solid rgb(128,128,128);}");
    horizontalHeader()->setStyleSheet(fixed);
    verticalHeader()->setStyleSheet(fixed);
    // The corner cell is the header of the fixed column; the table has no
    // text of its own for it, so it is painted here.
    cornerButton_ = findChild<QAbstractButton*>();
    if (cornerButton_ != nullptr)
        cornerButton_->installEventFilter(this);
}

void KekkaGrid::setFormatString(const QString& format) {
    format_ = format;
    const QList<GridColumn> all = parse_format_string(format);
    corner_ = all.isEmpty() ? QString() : all.first().header;
    columns_ = all.mid(1);
    setColumnCount(static_cast<int>(columns_.size()));
    for (int c = 0; c < columns_.size(); ++c) {
        auto* h = new QTableWidgetItem(columns_.at(c).header);
        h->setTextAlignment(columns_.at(c).align | Qt::AlignVCenter);
        setHorizontalHeaderItem(c, h);
    }
    if (!all.isEmpty())
        verticalHeader()->setDefaultAlignment(all.first().align | Qt::AlignVCenter);
    applyWidths();
}

void KekkaGrid::applyWidths() {
    const QFontMetrics fm(font());
    for (int c = 0; c < columns_.size(); ++c)
        setColumnWidth(c, fm.horizontalAdvance(columns_.at(c).header) + 4);
    verticalHeader()->setFixedWidth(fm.horizontalAdvance(corner_) + 4);
    verticalHeader()->setDefaultSectionSize(fm.height() + 4);
    horizontalHeader()->setFixedHeight(fm.height() + 4);
}

void KekkaGrid::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyWidths();
}

void KekkaGrid::setRows(int rows) {
    setRowCount(qMax(0, rows - 1));
    for (int r = 0; r < rowCount(); ++r)
        if (verticalHeaderItem(r) == nullptr)
            setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
}

Qt::Alignment KekkaGrid::columnAlignment(int col) const {
    if (col == 0)
        return verticalHeader()->defaultAlignment() & Qt::AlignHorizontal_Mask;
    return col - 1 < columns_.size() ? columns_.at(col - 1).align : Qt::AlignLeft;
}

void KekkaGrid::setTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || col < 0 || row >= rows() || col >= cols())
        return;
    if (row == 0 && col == 0) {
        corner_ = text;
        if (cornerButton_ != nullptr)
            cornerButton_->update();
    } else if (row == 0) {
        horizontalHeaderItem(col - 1)->setText(text);
    } else if (col == 0) {
        verticalHeaderItem(row - 1)->setText(text);
    } else {
        QTableWidgetItem* it = item(row - 1, col - 1);
        if (it == nullptr) {
            it = new QTableWidgetItem;
            it->setTextAlignment(columnAlignment(col) | Qt::AlignVCenter);
            setItem(row - 1, col - 1, it);
        }
        it->setText(text);
        // The columns are only as wide as their headers; the whole text is
        // there on pointing.
        it->setToolTip(text);
    }
}

QString KekkaGrid::textMatrix(int row, int col) const {
    if (row < 0 || col < 0 || row >= rows() || col >= cols())
        return QString();
    if (row == 0 && col == 0)
        return corner_;
    if (row == 0)
        return horizontalHeaderItem(col - 1)->text();
    if (col == 0) {
        const QTableWidgetItem* h = verticalHeaderItem(row - 1);
        return h != nullptr ? h->text() : QString();
    }
    const QTableWidgetItem* it = item(row - 1, col - 1);
    return it != nullptr ? it->text() : QString();
}

bool KekkaGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cornerButton_ && event->type() == QEvent::Paint) {
        QPainter p(cornerButton_);
        const QRect r = cornerButton_->rect();
        p.fillRect(r, fixedColour());
        p.setPen(QColor(128, 128, 128));
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.setPen(Qt::black);
        p.setFont(font());
        p.drawText(r.adjusted(0, 0, -1, -1), columnAlignment(0) | Qt::AlignVCenter, corner_);
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

} // namespace m6::results
