// The core's headers and the drawing ones, compiled once for the targets
// that see QtGui but no widgets (see speed.cmake).
#pragma once

#include "pch_core.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
