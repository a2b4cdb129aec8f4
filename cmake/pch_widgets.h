// The drawing headers and the widgets most screens use, compiled once for
// every target that links Qt Widgets (see speed.cmake).
#pragma once

#include "pch_gui.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
