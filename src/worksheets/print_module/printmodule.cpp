#include "worksheets/printer.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

extern "C" Q_DECL_EXPORT m6::worksheets::PrintResult
m6_print_pages(QWidget* parent, const QString& docName, const m6::worksheets::PagePainter& paint) {
    using m6::worksheets::PrintResult;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The layout keeps its own margins; its origin is the sheet's corner.
    printer.setFullPage(true);
    printer.setDocName(docName);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("いんさつ"));
    if (dialog.exec() != QDialog::Accepted)
        return PrintResult::Cancelled;
    QPainter p;
    if (!p.begin(&printer))
        return PrintResult::Failed;
    const double scale = printer.resolution() / 72.0;
    const bool ok = paint(p, scale, [&printer] { return printer.newPage(); });
    return p.end() && ok ? PrintResult::Printed : PrintResult::Failed;
}
