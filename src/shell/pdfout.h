#pragma once
// PDF files that are the same bytes whenever they are made from the same
// drawing: no time of making, no random document id, and (for the caller to
// keep) fonts met in the same order. Printed sheets and reports can then be
// compared, checked in and made again from their options.

#include <QByteArray>
#include <QString>

#include <functional>

class QPainter;

namespace m6::pdf {

// Draws a document of A4 portrait pages, one unit one point, origin at the
// paper's corner: `draw` paints the pages, calling `newPage` between two
// (which returns false when the page could not be begun). Empty when the
// document could not be drawn.
using PageDrawer = std::function<bool(QPainter& p, const std::function<bool()>& newPage)>;
QByteArray a4_document(const QString& title, const PageDrawer& draw);

// Makes a PDF written by Qt the same bytes at every run: the time of making
// is replaced by a fixed one of the same length, so no offset moves.
QByteArray settled(QByteArray pdf);

} // namespace m6::pdf
