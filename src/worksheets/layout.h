#pragma once
// The pages of a set of worksheets: A4 portrait, the sheets first, then one
// answer key per sheet. Drawn with QPainter only, so the same code writes the
// PDF, paints the window's preview and feeds the printer.

#include "worksheets/sheet.h"

#include <QByteArray>
#include <QImage>
#include <QVector>

#include <functional>

class QPainter;

namespace m6::worksheets {

inline constexpr double kPageWidth = 595.28; // A4 in points
inline constexpr double kPageHeight = 841.89;

struct Page {
    int sheet = 0; // index into Worksheets::sheets
    bool key = false;
    int first = 0; // first item on the page
    int count = 0;
    int pageInSheet = 0; // 0-based
    int pagesInSheet = 1;
};

// Problems a page holds: fewer for fractions, which need room to work.
int items_per_page(Family family);
QVector<Page> paginate(const Worksheets& w);

// Paints one page. The painter's transform must make one unit one point.
void paint_page(QPainter& p, const Worksheets& w, const Page& page);

// Paints every page, calling `newPage` between two pages (it returns false
// to stop). `scale` is the device's units per point.
bool paint_pages(QPainter& p, const Worksheets& w, double scale,
                 const std::function<bool()>& newPage);

// The whole PDF, built in memory: fonts embedded, text extractable.
QByteArray pdf_bytes(const Worksheets& w);

// A page as a picture `width` pixels wide (the preview).
QImage page_image(const Worksheets& w, int pageIndex, int width);

// "（１２）": the problem number in full-width digits, as the drills write
// their counters.
QString problem_label(int number);

} // namespace m6::worksheets
