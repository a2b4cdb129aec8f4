// QtTest over the drawing headers, compiled once for the tests that see no
// widgets (see speed.cmake).
#pragma once

#include "pch_gui.h"

#include <QSignalSpy>
#include <QTest>
