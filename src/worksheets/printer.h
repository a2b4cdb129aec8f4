#pragma once
// Printing lives in a module of its own, loaded on the first print: the
// program's start-up then never loads Qt's print support.

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

namespace m6::worksheets {

// The paper the printer prints on, in points, its origin the paper's
// corner, and the device's units per point.
struct PrintSurface {
    QSizeF paper;
    QRectF printable; // what the printer can reach
    double unitsPerPoint = 1;
};

// Paints every page on a painter, calling `newPage` between pages.
using PagePainter = std::function<bool(QPainter& p, const PrintSurface& surface,
                                       const std::function<bool()>& newPage)>;

enum class PrintResult { Printed, Cancelled, Failed };

struct PrintOutcome {
    PrintResult result = PrintResult::Failed;
    // Why printing failed, as far as Qt and the print system tell
    // (Japanese / English); empty when they say nothing.
    QString why;
};

} // namespace m6::worksheets

// The module's one entry point: shows the system's print dialog over
// `parent` and prints when the teacher agrees.
extern "C" m6::worksheets::PrintOutcome m6_print_pages(QWidget* parent, const QString& docName,
                                                       const m6::worksheets::PagePainter& paint);
using M6PrintPages = m6::worksheets::PrintOutcome (*)(QWidget*, const QString&,
                                                      const m6::worksheets::PagePainter&);
