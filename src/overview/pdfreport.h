#pragma once
// The printed class report: the class table (over as many pages as it
// needs, its heading on each), then a progress chart a topic, one line a
// learner. Drawn with QPainter on a PDF writer; needs a QGuiApplication.

#include "overview/classtable.h"
#include "overview/gather.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>

namespace m6::overview {

// The whole PDF file; empty when it could not be drawn.
QByteArray make_pdf(const Gathered& g, const ClassTable& t, const QDateTime& made);

// The light background of a band (black text stays well readable on it).
QColor band_colour(Band b);

} // namespace m6::overview
