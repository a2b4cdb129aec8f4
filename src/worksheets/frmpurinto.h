#pragma once
// The worksheet window, opened from the topic menu's first menu: a topic,
// problems a sheet, sheets, with or without keys; a preview of the first
// page; saved as a PDF or sent to the system's print dialog.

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
        std::function<worksheets::PrintResult(QWidget* parent, const QString& docName,
                                              const worksheets::PagePainter& paint)>
            print;
    };
    static void setDialogs(const Dialogs& dialogs); // empty: the real dialog

    const std::optional<worksheets::Worksheets>& sheets() const { return sheets_; }

private:
    worksheets::Request request() const;
    void remake();
    void cmdpdf_Click();
    void cmdinsatu_Click();

    quint64 seed_ = 0;
    std::optional<worksheets::Worksheets> sheets_;
    QString shownError_;

    QComboBox* cmbtopic_ = nullptr;
    QComboBox* cmbkazu_ = nullptr;
    QSpinBox* spnmaisu_ = nullptr;
    QCheckBox* chkkotae_ = nullptr;
    QLabel* lblmihon_ = nullptr;
    QLabel* lbljoutai_ = nullptr;
    QPushButton* cmdpdf_ = nullptr;
    QPushButton* cmdinsatu_ = nullptr;
    QPushButton* cmdtojiru_ = nullptr;
};

} // namespace m6
