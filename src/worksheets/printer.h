#pragma once
// Printing lives in a module of its own, loaded on the first print: the
// program's start-up then never loads Qt's print support.

#include <functional>

class QPainter;
class QString;
class QWidget;

namespace m6::worksheets {

// Paints every page on a painter whose device has `scale` units per point,
// calling `newPage` between pages.
using PagePainter =
    std::function<bool(QPainter& p, double scale, const std::function<bool()>& newPage)>;

enum class PrintResult { Printed, Cancelled, Failed };

} // namespace m6::worksheets

// The module's one entry point: shows the system's print dialog over
// `parent` and prints when the teacher agrees.
extern "C" m6::worksheets::PrintResult m6_print_pages(QWidget* parent, const QString& docName,
                                                      const m6::worksheets::PagePainter& paint);
using M6PrintPages = m6::worksheets::PrintResult (*)(QWidget*, const QString&,
                                                     const m6::worksheets::PagePainter&);
