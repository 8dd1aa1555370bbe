#include "PanelPlace.h"

#include <QApplication>
#include <QScrollArea>

namespace {

// The window's designed client height, which the panel's controls were laid out in.
constexpr int kDesignedHeight = 531;

}  // namespace

QWidget* PanelPlace(QWidget& window, QWidget& panel) {
    if (window.height() >= kDesignedHeight) return &panel;
    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("Panel1Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->viewport()->setBackgroundRole(QPalette::Window);
    // The controls end 18 pixels short of the panel's right edge: the scroll bar takes
    // its room from that margin, not from them.
    panel.setMinimumSize(0, kDesignedHeight);
    area->setWidget(&panel);
    QObject::connect(qApp, &QApplication::focusChanged, area, [area, &panel](QWidget*, QWidget* now) {
        if (now != nullptr && panel.isAncestorOf(now)) area->ensureWidgetVisible(now);
    });
    area->show();
    return area;
}
