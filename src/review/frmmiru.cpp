#include "review/frmmiru.h"

#include "review/reviewfile.h"
#include "review/rows.h"
#include "shell/fonts.h"
#include "shell/pass.h"
#include "shell/paths.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace m6 {

Frmmiru::Frmmiru(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmmiru"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("まちがえた問題を見る"));
    // Most of the screen, the text growing with it.
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    setFont(design_font(kGothic, std::max(11.0, 11.0 * avail.height() / 600.0)));
    resize(avail.width() * 9 / 10, avail.height() * 8 / 10);

    auto* layout = new QVBoxLayout(this);
    lblsetumei_ = new QLabel(this);
    lblsetumei_->setObjectName(QStringLiteral("lblsetumei"));
    lblsetumei_->setWordWrap(true);
    layout->addWidget(lblsetumei_);

    grdmondai_ = new QTableWidget(this);
    grdmondai_->setObjectName(QStringLiteral("grdmondai"));
    grdmondai_->setAccessibleName(windowTitle());
    grdmondai_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdmondai_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdmondai_->setWordWrap(true);
    grdmondai_->setTabKeyNavigation(false);
    grdmondai_->verticalHeader()->hide();
    const QStringList heads = {QStringLiteral("学習"),       QStringLiteral("問題"),
                               QStringLiteral("書いた答え"), QStringLiteral("ことば"),
                               QStringLiteral("日"),         QStringLiteral("のこり")};
    grdmondai_->setColumnCount(static_cast<int>(heads.size()));
    grdmondai_->setHorizontalHeaderLabels(heads);
    layout->addWidget(grdmondai_, 1);

    cmdtojiru_ = new QPushButton(QStringLiteral("とじる"), this);
    cmdtojiru_->setObjectName(QStringLiteral("cmdtojiru"));
    cmdtojiru_->setDefault(true);
    connect(cmdtojiru_, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(cmdtojiru_, 0, Qt::AlignRight);

    QList<review::Row> rows;
    if (const auto name = review::review_file_name(PASS::kojin, PASS::namae))
        rows = review::rows(review::read_review_file(paths::data(*name)).items);
    const QString who =
        PASS::kojin ? PASS::namae + QStringLiteral("さん") : QStringLiteral("みんな");
    lblsetumei_->setText(
        rows.isEmpty()
            ? QStringLiteral("%1の、ふくしゅうする問題は、いまはありません。").arg(who)
            : QStringLiteral("%1の、ふくしゅうする問題です（%2 問）。ちがう日に２回正しく答えると、"
                             "ふくしゅうからはずれます。")
                  .arg(who)
                  .arg(rows.size()));
    grdmondai_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const review::Row& row = rows.at(r);
        const QStringList cells = {row.topic, row.problem, row.answer,
                                   row.line,  row.date,    row.left};
        for (int c = 0; c < cells.size(); ++c)
            grdmondai_->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    QHeaderView* h = grdmondai_->horizontalHeader();
    for (int c = 0; c < grdmondai_->columnCount(); ++c)
        h->setSectionResizeMode(c, c == 3 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    grdmondai_->resizeRowsToContents();
}

} // namespace m6
