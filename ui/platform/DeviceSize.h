#pragma once

#include <QSize>

class QWidget;

// The size in device pixels that the platform gives a shown window. A window manager may
// size a window on a fractionally scaled screen in device pixels that are no whole number
// of Qt's pixels: Qt rounds its own size, and the window shows a row or column more or
// less than that size times the scale. Other platforms, and a window not yet shown,
// have the rounded size.
QSize DeviceSizeOf(const QWidget& window);
