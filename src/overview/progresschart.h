#pragma once
// The progress chart of the class overview is drawn with Qt Charts, which
// lives in a module of its own loaded when the window first shows a chart:
// the program does not load the charts library at start-up.

#include "overview/chartdata.h"

class QWidget;

namespace m6::overview {

class ProgressChart {
public:
    virtual ~ProgressChart() = default;
    // The chart's widget, owned by the parent given at creation.
    virtual QWidget* widget() = 0;
    virtual void show(const ChartData& data) = 0;
};

// The chart from the module, or nullptr when the module cannot be loaded.
ProgressChart* load_progress_chart(QWidget* parent);

} // namespace m6::overview

// The module's one entry point.
extern "C" m6::overview::ProgressChart* m6_create_progress_chart(QWidget* parent);
using M6CreateProgressChart = m6::overview::ProgressChart* (*)(QWidget*);
