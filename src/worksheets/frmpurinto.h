#pragma once
// The worksheet window, opened from the topic menu's first menu: a topic,
// problems a sheet, sheets, with or without keys (a page a sheet or one
// こたえ一覧); a preview of every page, one at a time; saved as a PDF or
// sent to the system's print dialog.

#include "worksheets/printer.h"
#include "worksheets/sheet.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace m6 {

class Frmpurinto : public QDialog {
    Q_OBJECT
public:
    explicit Frmpurinto(QWidget* parent = nullptr);

    // The system's print dialog and printing, replaceable so a test answers
    // them (the save chooser is the seams' own).
    struct Dialogs {
        std::function<worksheets::PrintOutcome(QWidget* parent, const QString& docName,
                                               const worksheets::PagePainter& paint)>
            print;
    };
    static void setDialogs(const Dialogs& dialogs); // empty: the real dialog

    const std::optional<worksheets::Worksheets>& sheets() const { return sheets_; }
    // The page the preview shows (0-based) and how many there are.
    int shownPage() const { return page_; }
    int pageCount() const { return pages_; }

private:
    worksheets::Request request() const;
    void remake();
    void showPage(int page);
    void cmdpdf_Click();
    void cmdinsatu_Click();

    quint64 seed_ = 0;
    std::optional<worksheets::Worksheets> sheets_;
    QString shownError_;
    int page_ = 0;
    int pages_ = 0;

    QComboBox* cmbtopic_ = nullptr;
    QComboBox* cmbkazu_ = nullptr;
    QSpinBox* spnmaisu_ = nullptr;
    QCheckBox* chkkotae_ = nullptr;
    QCheckBox* chkitiran_ = nullptr;
    QLabel* lblmihon_ = nullptr;
    QLabel* lblpeji_ = nullptr;
    QPushButton* cmdmae_ = nullptr;
    QPushButton* cmdtugi_ = nullptr;
    QLabel* lbljoutai_ = nullptr;
    QPushButton* cmdpdf_ = nullptr;
    QPushButton* cmdinsatu_ = nullptr;
    QPushButton* cmdtojiru_ = nullptr;
};

} // namespace m6
