#include "worksheets/printer.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

using m6::worksheets::PrintOutcome;
using m6::worksheets::PrintResult;

QString printer_name(const QPrinter& printer) {
    return printer.printerName().isEmpty() ? QStringLiteral("（名前なし / unnamed）")
                                           : printer.printerName();
}

PrintOutcome failed(const QString& ja, const QString& en) {
    return PrintOutcome{PrintResult::Failed, ja + QStringLiteral(" / ") + en};
}

// What the print system says of a printer before a job is sent.
PrintOutcome refused_before(const QPrinter& printer) {
    if (!printer.isValid())
        return failed(QStringLiteral("使えるプリンターがありません。"),
                      QStringLiteral("No printer can be used."));
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer.printerName());
        if (!info.isNull() && info.state() == QPrinter::Error)
            return failed(QStringLiteral("プリンター「%1」は止まっているか、いんさつを受け付けて"
                                         "いません。")
                              .arg(printer_name(printer)),
                          QStringLiteral("The printer %1 is stopped or is not accepting jobs.")
                              .arg(printer_name(printer)));
    }
    return PrintOutcome{PrintResult::Printed, QString()};
}

} // namespace

extern "C" Q_DECL_EXPORT PrintOutcome m6_print_pages(QWidget* parent, const QString& docName,
                                                     const m6::worksheets::PagePainter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    // The sheets are designed for A4, whatever paper the printer starts with.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setDocName(docName);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("いんさつ"));
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome{PrintResult::Cancelled, QString()};
    const PrintOutcome before = refused_before(printer);
    if (before.result != PrintResult::Printed)
        return before;

    // The paper the dialog ended with (a printer may insist on its own, such
    // as Letter) and the part of it the printer reaches.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QRectF paper = layout.fullRectPoints();
    const m6::worksheets::PrintSurface surface{
        paper.size(), paper.marginsRemoved(layout.minimumMargins()), printer.resolution() / 72.0};

    QPainter p;
    if (!p.begin(&printer))
        return failed(
            QStringLiteral("プリンター「%1」に送れませんでした。").arg(printer_name(printer)),
            QStringLiteral("The job could not be sent to %1.").arg(printer_name(printer)));
    const bool drawn = paint(p, surface, [&printer] { return printer.newPage(); });
    const bool ended = p.end();
    if (!drawn || !ended || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted)
        return failed(
            QStringLiteral("プリンター「%1」がいんさつを受け付けませんでした。")
                .arg(printer_name(printer)),
            QStringLiteral("The printer %1 did not take the job.").arg(printer_name(printer)));
    return PrintOutcome{PrintResult::Printed, QString()};
}
