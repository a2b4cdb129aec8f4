// QtTest over the widgets' headers, compiled once for the screens' tests
// (see speed.cmake).
#pragma once

#include "pch_widgets.h"

#include <QSignalSpy>
#include <QTest>
