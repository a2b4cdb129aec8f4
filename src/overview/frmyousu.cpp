#include "overview/frmyousu.h"

#include "overview/csvexport.h"
#include "overview/folderstore.h"
#include "overview/pdfreport.h"
#include "overview/progresschart.h"
#include "overview/tablemodel.h"
#include "shell/enterkey.h"
#include "shell/fonts.h"
#include "shell/outputfile.h"
#include "shell/paths.h"
#include "shell/picture.h"
#include "shell/seams.h"
#include "shell/style.h"
#include "shell/topics.h"
#include "shell/wholefile.h"
#include "xapi/register.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

namespace m6::overview {

namespace {
const QString kTitle = QStringLiteral("クラスのようす");

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QStringLiteral("…")));
    return b;
}

QLabel* buddyLabel(const QString& text, const QString& name, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

// The days of the first and the last dated record.
std::pair<QDate, QDate> span(const Gathered& g) {
    QDate first;
    QDate last;
    for (const Entry& e : g.entries) {
        if (!e.date.isDay())
            continue;
        if (!first.isValid() || e.date.day < first)
            first = e.date.day;
        if (!last.isValid() || e.date.day > last)
            last = e.date.day;
    }
    return {first, last};
}
} // namespace

Frmyousu::Frmyousu(const QStringList& folders, QWidget* parent)
    : QMainWindow(parent), folders_(folders) {
    setObjectName(QStringLiteral("frmyousu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle);
    set_program_icon_soon(this);
    if (folders_.isEmpty()) {
        folders_ << paths::dataDir();
        for (const QString& f : remembered_folders())
            if (!folders_.contains(f))
                folders_ << f;
    }

    // A teacher's window: most of the screen, its text growing with it.
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    setFont(design_font(kGothic, std::max(9.0, 9.0 * avail.height() / 768.0)));

    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("frmyousu_client"));
    setCentralWidget(form);
    auto* layout = new QVBoxLayout(form);

    auto* top = new QHBoxLayout;
    lblfolder_ = new QLabel(form);
    lblfolder_->setObjectName(QStringLiteral("lblfolder"));
    lblfolder_->setWordWrap(true);
    lblfolder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cbofolder_ = new QComboBox(form);
    cbofolder_->setObjectName(QStringLiteral("cbofolder"));
    cbofolder_->setAccessibleName(QStringLiteral("加えたフォルダ"));
    cbofolder_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbofolder_->setMinimumContentsLength(12);
    cmdhazusu_ = button(QStringLiteral("はずす(&R)"), QStringLiteral("cmdhazusu"), form);
    cmdhazusu_->setAccessibleName(QStringLiteral("えらんだフォルダをはずす"));
    cmdhazusu_->setToolTip(
        QStringLiteral("えらんだフォルダを見るのをやめます（ファイルは消しません）。"));
    cmdfolder_ = button(QStringLiteral("フォルダを加える(&A)…"), QStringLiteral("cmdfolder"), form);
    cmdfolder_->setToolTip(QStringLiteral(
        "ほかのコンピューターの成績のフォルダもいっしょに見ます。次からも読みます。"));
    top->addWidget(lblfolder_, 1);
    top->addWidget(buddyLabel(QStringLiteral("加えたフォルダ(&F):"), QStringLiteral("lblkuwaeta"),
                              cbofolder_, form));
    top->addWidget(cbofolder_);
    top->addWidget(cmdhazusu_);
    top->addWidget(cmdfolder_);
    layout->addLayout(top);

    auto* when = new QHBoxLayout;
    chkkikan_ = new QCheckBox(QStringLiteral("期間(&D):"), form);
    chkkikan_->setObjectName(QStringLiteral("chkkikan"));
    chkkikan_->setAccessibleName(QStringLiteral("期間をしぼる"));
    datfrom_ = new QDateEdit(form);
    datfrom_->setObjectName(QStringLiteral("datfrom"));
    datfrom_->setAccessibleName(QStringLiteral("期間のはじめの日"));
    datto_ = new QDateEdit(form);
    datto_->setObjectName(QStringLiteral("datto"));
    datto_->setAccessibleName(QStringLiteral("期間のおわりの日"));
    for (QDateEdit* d : {datfrom_, datto_}) {
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        d->setCalendarPopup(true);
        d->setDate(seams().now().date());
        d->setEnabled(false);
    }
    cbonarabi_ = new QComboBox(form);
    cbonarabi_->setObjectName(QStringLiteral("cbonarabi"));
    cbonarabi_->setAccessibleName(QStringLiteral("学習者のならび"));
    cbonarabi_->addItem(QStringLiteral("五十音順"), int(LearnerOrder::Gojuon));
    cbonarabi_->addItem(QStringLiteral("名簿の順"), int(LearnerOrder::Roster));
    when->addWidget(chkkikan_);
    when->addWidget(datfrom_);
    when->addWidget(new QLabel(QStringLiteral("〜"), form));
    when->addWidget(datto_);
    when->addSpacing(fontMetrics().horizontalAdvance(QStringLiteral("　　")));
    when->addWidget(
        buddyLabel(QStringLiteral("ならび(&O):"), QStringLiteral("lblnarabi"), cbonarabi_, form));
    when->addWidget(cbonarabi_);
    when->addStretch(1);
    layout->addLayout(when);

    // Lines about what was read; another part of the program may add its own.
    info_ = new QVBoxLayout;
    lblmondai_ = new QLabel(form);
    lblmondai_->setObjectName(QStringLiteral("lblmondai"));
    lblmondai_->setWordWrap(true);
    lblmondai_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Dark red on the window's light background: well over 3:1.
    set_text_colour(lblmondai_, QColor(150, 0, 0));
    info_->addWidget(lblmondai_);
    layout->addLayout(info_);

    auto* split = new QSplitter(Qt::Vertical, form);
    split->setObjectName(QStringLiteral("splyousu"));
    split->setChildrenCollapsible(false);
    layout->addWidget(split, 1);

    tblkurasu_ = new QTableView(split);
    tblkurasu_->setObjectName(QStringLiteral("tblkurasu"));
    tblkurasu_->setAccessibleName(QStringLiteral("クラスの成績の表"));
    tblkurasu_->setAccessibleDescription(
        QStringLiteral("Enter でその学習者かその内容のグラフ、Ctrl+Enter でその列でならべかえ"));
    tblkurasu_->setToolTip(QStringLiteral("Enter: グラフにする　Ctrl+Enter: この列でならべかえる"));
    model_ = new ClassTableModel(this);
    sorted_ = new ClassTableSort(this);
    sorted_->setSourceModel(model_);
    tblkurasu_->setModel(sorted_);
    tblkurasu_->setSortingEnabled(true);
    tblkurasu_->sortByColumn(-1, Qt::AscendingOrder); // the rows' own order until asked
    tblkurasu_->verticalHeader()->hide();
    tblkurasu_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblkurasu_->setSelectionMode(QAbstractItemView::SingleSelection);
    tblkurasu_->setWordWrap(true);
    tblkurasu_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tblkurasu_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Tab goes on to the next control, as in every window.
    tblkurasu_->setTabKeyNavigation(false);
    tblkurasu_->installEventFilter(this);
    connect(tblkurasu_, &QTableView::clicked, this, &Frmyousu::tableClicked);

    // The names stay in view while the table scrolls sideways: a second view
    // of the same rows showing only the name column, laid over the first.
    tblnamae_ = new QTableView(tblkurasu_);
    tblnamae_->setObjectName(QStringLiteral("tblnamae"));
    tblnamae_->setModel(sorted_);
    tblnamae_->setSelectionModel(tblkurasu_->selectionModel());
    tblnamae_->setFocusPolicy(Qt::NoFocus);
    tblnamae_->verticalHeader()->hide();
    tblnamae_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblnamae_->setWordWrap(true);
    tblnamae_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblnamae_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblnamae_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tblnamae_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tblnamae_->horizontalHeader()->setSortIndicatorShown(true);
    tblnamae_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tblnamae_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    connect(tblnamae_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortBy(column); });
    connect(tblnamae_, &QTableView::clicked, this, &Frmyousu::tableClicked);
    connect(tblkurasu_->verticalScrollBar(), &QScrollBar::valueChanged,
            tblnamae_->verticalScrollBar(), &QScrollBar::setValue);
    connect(tblnamae_->verticalScrollBar(), &QScrollBar::valueChanged,
            tblkurasu_->verticalScrollBar(), &QScrollBar::setValue);
    connect(tblkurasu_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) {
                if (column == 0) {
                    tblnamae_->setColumnWidth(0, size);
                    placeFrozen();
                }
            });
    connect(tblkurasu_->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { tblnamae_->setRowHeight(row, size); });
    connect(tblkurasu_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) {
                tblnamae_->horizontalHeader()->setSortIndicator(column, order);
            });
    tblkurasu_->viewport()->stackUnder(tblnamae_);

    auto* chartBox = new QWidget(split);
    auto* chartLayout = new QVBoxLayout(chartBox);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto* choose = new QHBoxLayout;
    cbogurafu_ = new QComboBox(chartBox);
    cbogurafu_->setObjectName(QStringLiteral("cbogurafu"));
    cbogurafu_->setAccessibleName(QStringLiteral("グラフにするもの"));
    choose->addWidget(buddyLabel(QStringLiteral("グラフ(&G):"), QStringLiteral("lblgurafu"),
                                 cbogurafu_, chartBox));
    choose->addWidget(cbogurafu_, 1);
    chartLayout->addLayout(choose);
    chart_.reset(load_progress_chart(chartBox));
    if (chart_) {
        chart_->widget()->setFont(font());
        chartLayout->addWidget(chart_->widget(), 1);
    } else {
        auto* none = new QLabel(QStringLiteral("グラフを表示する部品（m6charts）が見つかりません。"
                                               "表と書き出しは使えます。"),
                                chartBox);
        none->setObjectName(QStringLiteral("lblnochart"));
        none->setAlignment(Qt::AlignCenter);
        chartLayout->addWidget(none, 1);
    }
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 5);

    auto* bottom = new QHBoxLayout;
    cmdcsv_ = button(QStringLiteral("CSVに書き出す(&C)…"), QStringLiteral("cmdcsv"), form);
    cmdpdf_ = button(QStringLiteral("PDFに書き出す(&P)…"), QStringLiteral("cmdpdf"), form);
    cmdkojin_ = button(QStringLiteral("個人票(&K)…"), QStringLiteral("cmdkojin"), form);
    cmdkojin_->setToolTip(QStringLiteral("一人一ページの個人票を PDF に書き出します。"));
    cmdtojiru_ = button(QStringLiteral("とじる"), QStringLiteral("cmdtojiru"), form);
    bottom->addWidget(cmdcsv_);
    bottom->addWidget(cmdpdf_);
    bottom->addWidget(cmdkojin_);
    // The learning records still waiting for the school's LRS.
    auto* lblxapi = new QLabel(xapi::queue_note(paths::dataDir()), form);
    lblxapi->setObjectName(QStringLiteral("lblxapi"));
    lblxapi->setVisible(!lblxapi->text().isEmpty());
    bottom->addWidget(lblxapi);
    bottom->addStretch(1);
    bottom->addWidget(cmdtojiru_);
    layout->addLayout(bottom);

    connect(cmdfolder_, &QPushButton::clicked, this, &Frmyousu::addFolder);
    connect(cmdhazusu_, &QPushButton::clicked, this, &Frmyousu::removeFolder);
    connect(cmdcsv_, &QPushButton::clicked, this, &Frmyousu::exportCsv);
    connect(cmdpdf_, &QPushButton::clicked, this, &Frmyousu::exportPdf);
    connect(cmdkojin_, &QPushButton::clicked, this, &Frmyousu::exportSheets);
    connect(cmdtojiru_, &QPushButton::clicked, this, &QWidget::close);
    connect(cbogurafu_, &QComboBox::currentIndexChanged, this, &Frmyousu::showChart);
    connect(chkkikan_, &QCheckBox::toggled, this, [this](bool on) {
        datfrom_->setEnabled(on);
        datto_->setEnabled(on);
        applyPeriod();
    });
    connect(datfrom_, &QDateEdit::dateChanged, this, [this] {
        if (chkkikan_->isChecked())
            applyPeriod();
    });
    connect(datto_, &QDateEdit::dateChanged, this, [this] {
        if (chkkikan_->isChecked())
            applyPeriod();
    });
    connect(cbonarabi_, &QComboBox::currentIndexChanged, this, [this] {
        order_learners(gathered_, LearnerOrder(cbonarabi_->currentData().toInt()));
        // The rows' own order again, whatever column was sorted.
        tblkurasu_->sortByColumn(-1, Qt::AscendingOrder);
        applyPeriod();
    });

    const QSize size(avail.width() * 95 / 100, avail.height() * 95 / 100);
    resize(size);
    move(avail.center() - QPoint(size.width() / 2, size.height() / 2));
    readBooks();
}

Frmyousu::~Frmyousu() = default;

void Frmyousu::readBooks() {
    gathered_ = gather(folders_, LearnerOrder(cbonarabi_->currentData().toInt()));
    // The period starts as all the records: the first and the last day.
    if (!chkkikan_->isChecked()) {
        const auto [first, last] = span(gathered_);
        const QSignalBlocker a(datfrom_);
        const QSignalBlocker b(datto_);
        if (first.isValid()) {
            datfrom_->setDate(first);
            datto_->setDate(last);
        }
    }
    QStringList shown;
    for (const QString& f : gathered_.folders)
        shown << QDir::toNativeSeparators(f);
    lblfolder_->setText(QStringLiteral("フォルダ: ") + shown.join(QStringLiteral("、")));
    fillFolders();
    applyPeriod();
}

void Frmyousu::applyPeriod() {
    shown_ = chkkikan_->isChecked() ? within(gathered_, datfrom_->date(), datto_->date())
                                    : within(gathered_, QDate(), QDate());
    table_ = make_table(shown_);
    model_->setTable(table_);
    tblkurasu_->resizeColumnsToContents();
    tblkurasu_->resizeRowsToContents();
    for (int c = 1; c < sorted_->columnCount(); ++c)
        tblnamae_->setColumnHidden(c, true);
    tblnamae_->setColumnWidth(0, tblkurasu_->columnWidth(0));
    copyRowHeights();
    placeFrozen();

    QStringList problems;
    for (const Problem& p : gathered_.problems)
        problems << problem_text(p, false);
    if (table_.unknownTopic > 0)
        problems << QStringLiteral("メニューにない内容の記録が %1 件あります（表には入りません）。")
                        .arg(table_.unknownTopic);
    if (chkkikan_->isChecked() && datto_->date() < datfrom_->date())
        problems << QStringLiteral("期間のおわりの日が、はじめの日より前です。");
    lblmondai_->setText(problems.join(QLatin1Char('\n')));
    lblmondai_->setVisible(!problems.isEmpty());
    fillChoices();
}

void Frmyousu::copyRowHeights() {
    QHeaderView* from = tblkurasu_->verticalHeader();
    for (int r = 0; r < sorted_->rowCount(); ++r)
        tblnamae_->setRowHeight(r, from->sectionSize(r));
}

void Frmyousu::placeFrozen() {
    const int frame = tblkurasu_->frameWidth();
    // The same heading height, so the rows line up.
    tblnamae_->horizontalHeader()->setFixedHeight(tblkurasu_->horizontalHeader()->height());
    tblnamae_->setGeometry(frame, frame, tblkurasu_->columnWidth(0),
                           tblkurasu_->viewport()->height() +
                               tblkurasu_->horizontalHeader()->height());
    tblnamae_->verticalScrollBar()->setValue(tblkurasu_->verticalScrollBar()->value());
}

bool Frmyousu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tblkurasu_) {
        if (event->type() == QEvent::Resize) {
            placeFrozen();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (is_enter_key(key->key())) {
                const QModelIndex at = tblkurasu_->currentIndex();
                if (!at.isValid())
                    return false;
                if (key->modifiers() & Qt::ControlModifier)
                    sortBy(at.column());
                else
                    tableClicked(at);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Frmyousu::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Enter presses the push button that has the focus; else nothing.
    if (enter_rule(this, event->key(), EnterTakes::FocusedButton, [] {}))
        return;
    QMainWindow::keyPressEvent(event);
}

void Frmyousu::sortBy(int column) {
    QHeaderView* h = tblkurasu_->horizontalHeader();
    const Qt::SortOrder order =
        h->sortIndicatorSection() == column && h->sortIndicatorOrder() == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
    tblkurasu_->sortByColumn(column, order);
}

void Frmyousu::fillChoices() {
    const QVariant keep = cbogurafu_->currentData();
    {
        const QSignalBlocker block(cbogurafu_);
        cbogurafu_->clear();
        cbogurafu_->addItem(QStringLiteral("クラス全体（内容ごと）"), QStringLiteral("c"));
        for (const QString& l : shown_.learners)
            cbogurafu_->addItem(QStringLiteral("学習者: ") + l, QStringLiteral("l") + l);
        for (int k = 1; k <= topic_span(); ++k)
            cbogurafu_->addItem(QStringLiteral("内容: ") + topic_title(k),
                                QStringLiteral("t") + QString::number(k));
        const int at = cbogurafu_->findData(keep);
        cbogurafu_->setCurrentIndex(at >= 0 ? at : 0);
    }
    showChart();
}

void Frmyousu::chooseChart(const ChartSelection& s) {
    QString key = QStringLiteral("c");
    if (s.kind == ChartSelection::Learner)
        key = QStringLiteral("l") + s.learner;
    else if (s.kind == ChartSelection::Topic)
        key = QStringLiteral("t") + QString::number(s.topic);
    const int at = cbogurafu_->findData(key);
    if (at >= 0)
        cbogurafu_->setCurrentIndex(at);
}

void Frmyousu::showChart() {
    const QString key = cbogurafu_->currentData().toString();
    ChartSelection s;
    if (key.startsWith(QLatin1Char('l')))
        s = ChartSelection{ChartSelection::Learner, key.mid(1), 0};
    else if (key.startsWith(QLatin1Char('t')))
        s = ChartSelection{ChartSelection::Topic, {}, key.mid(1).toInt()};
    chartShown_ = chart_data(shown_, s);
    if (chart_)
        chart_->show(chartShown_);
}

void Frmyousu::tableClicked(const QModelIndex& index) {
    const QModelIndex source = sorted_->mapToSource(index);
    if (source.column() == 0) {
        if (model_->isMeanRow(source.row()))
            chooseChart(ChartSelection{});
        else
            chooseChart(ChartSelection{ChartSelection::Learner, model_->learner(source.row()), 0});
    } else if (source.column() <= topic_span()) {
        chooseChart(ChartSelection{ChartSelection::Topic, {}, source.column()});
    }
}

void Frmyousu::fillFolders() {
    // The first folder (the program's data folder) is always read; the
    // others can be taken off the list.
    const QString keep = cbofolder_->currentData().toString();
    cbofolder_->clear();
    for (qsizetype i = 1; i < folders_.size(); ++i)
        cbofolder_->addItem(QDir::toNativeSeparators(folders_.at(i)), folders_.at(i));
    const int at = cbofolder_->findData(keep);
    if (at >= 0)
        cbofolder_->setCurrentIndex(at);
    cbofolder_->setEnabled(cbofolder_->count() > 0);
    cmdhazusu_->setEnabled(cbofolder_->count() > 0);
}

void Frmyousu::addFolder() {
    const QString dir =
        seams().chooseFolder(this, QStringLiteral("成績のフォルダを加える"), folders_.constLast());
    if (dir.isEmpty())
        return;
    if (!folders_.contains(dir))
        folders_ << dir;
    remember_folders(folders_.mid(1));
    readBooks();
    cbofolder_->setCurrentIndex(cbofolder_->findData(dir));
}

void Frmyousu::removeFolder() {
    const QString dir = cbofolder_->currentData().toString();
    const qsizetype at = folders_.indexOf(dir);
    if (at < 1)
        return;
    folders_.removeAt(at);
    remember_folders(folders_.mid(1));
    readBooks();
}

bool Frmyousu::writeFile(const QString& title, const QString& suggested, const QString& filter,
                         const std::function<QByteArray()>& bytes) {
    const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath(suggested);
    const QString path = seams().chooseSaveFile(this, title, start, filter);
    if (path.isEmpty())
        return false;
    const OutputKind kind =
        suggested.endsWith(QLatin1String(".pdf")) ? OutputKind::Pdf : OutputKind::Csv;
    if (const auto refused = output_refusal(path, kind, folders_)) {
        seams().message(this, refused->japanese, title, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    const QByteArray content = bytes();
    if (content.isEmpty() || write_whole_file(path, content) != WholeFileError::None) {
        seams().message(this,
                        QStringLiteral("書き出すことができませんでした。\r") +
                            QDir::toNativeSeparators(path),
                        title, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    seams().message(this, QStringLiteral("書き出しました。\r") + QDir::toNativeSeparators(path),
                    title, MsgButtons::Ok, MsgIcon::Information);
    return true;
}

void Frmyousu::exportCsv() {
    writeFile(QStringLiteral("CSVに書き出す"), QStringLiteral("クラスのようす.csv"),
              QStringLiteral("CSV (*.csv)"), [this] { return make_csv(shown_); });
}

void Frmyousu::exportPdf() {
    writeFile(QStringLiteral("PDFに書き出す"), QStringLiteral("クラスのようす.pdf"),
              QStringLiteral("PDF (*.pdf)"),
              [this] { return make_pdf(shown_, table_, seams().now()); });
}

void Frmyousu::exportSheets() {
    if (table_.rows.size() <= 1) {
        seams().message(this, QStringLiteral("個人票にする学習者がいません。"),
                        QStringLiteral("個人票"), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    writeFile(QStringLiteral("個人票を書き出す"), QStringLiteral("個人票.pdf"),
              QStringLiteral("PDF (*.pdf)"),
              [this] { return make_learner_pdf(shown_, table_, seams().now()); });
}

} // namespace m6::overview
