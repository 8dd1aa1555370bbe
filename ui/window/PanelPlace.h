#pragma once

class QWidget;

// The widget that stands in the panel's place at the window's right: the panel itself
// where the window, as placed on its screen, is as tall as the panel was designed (every
// ordinary screen), or else a scroll area around it (a small screen at a large scale),
// so that every control stays within reach of the mouse. The scroll area scrolls to each
// control that takes the focus, by Tab or otherwise; it takes no focus of its own and
// keeps the panel's width, scrolling up and down only.
QWidget* PanelPlace(QWidget& window, QWidget& panel);
