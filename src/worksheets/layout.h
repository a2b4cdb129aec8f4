#pragma once
// The pages of a set of worksheets: A4 portrait, the sheets first (up to
// twenty problems a page, a sheet of more on two pages with the header on
// both), then the answer keys, one page a sheet or one compact list of
// every sheet's answers. Drawn with QPainter only, so the same code writes
// the PDF, paints the window's preview and feeds the printer.

#include "worksheets/sheet.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <QVector>

#include <functional>

class QPainter;

namespace m6::worksheets {

inline constexpr double kPageWidth = 595.28; // A4 in points
inline constexpr double kPageHeight = 841.89;
inline constexpr int kItemsPerSheetPage = 20;

enum class PageKind {
    Sheet, // a page of a sheet the pupil writes on
    Key,   // the answers of one sheet, on one page
    List,  // こたえ一覧: the answers of several sheets
};

struct Page {
    PageKind kind = PageKind::Sheet;
    // Sheet and Key: the index into Worksheets::sheets. List: the first
    // sheet whose answers stand on the page.
    int sheet = 0;
    int first = 0; // Sheet: the first item on the page
    int count = 0; // Sheet and Key: items on the page; List: sheets on it
    // Sheet: the page of its sheet; List: the page of the list (0-based).
    int pageInSheet = 0;
    int pagesInSheet = 1;
    bool key() const { return kind != PageKind::Sheet; }
};

QVector<Page> paginate(const Worksheets& w);

// Paints one page. The painter's transform must make one unit one point.
void paint_page(QPainter& p, const Worksheets& w, const Page& page);

// Paints every page, calling `newPage` between two pages (it returns false
// to stop). `place` maps the page's points to the device's units.
bool paint_pages(QPainter& p, const Worksheets& w, const QTransform& place,
                 const std::function<bool()>& newPage);

// The whole PDF, built in memory: fonts embedded, text extractable, the
// same bytes for the same sheets.
QByteArray pdf_bytes(const Worksheets& w);

// A page as a picture `width` pixels wide (the preview).
QImage page_image(const Worksheets& w, int pageIndex, int width);

// "（１２）": the problem number in full-width digits, as the drills write
// their counters.
QString problem_label(int number);

// The part of a page that carries ink, in points.
QRectF content_box();

// Where an A4 page goes on a sheet of paper of `paper` points of which the
// printer can print `printable`: as designed when everything inked falls
// inside it, otherwise shrunk (never enlarged) and centred on it, so nothing
// is cut. Maps page points to paper points.
QTransform fit_page(const QSizeF& paper, const QRectF& printable);

} // namespace m6::worksheets
