/*
 * Finds a window's size in device pixels, asking the X server for it where the program runs on
 * xcb, and otherwise scaling Qt's logical size.
 */
#include "DeviceSize.h"

#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb) && defined(TARVELINA_WITH_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

QSize DeviceSizeOf(const QWidget& window) {
#if QT_CONFIG(xcb) && defined(TARVELINA_WITH_XCB)
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // internalWinId is 0 while the window has no native one; winId would create it.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 != nullptr && x11->connection() != nullptr &&
        window.internalWinId() != 0) {
        xcb_connection_t* connection = x11->connection();
        const auto id = static_cast<xcb_drawable_t>(window.internalWinId());
        // Waits for the server's answer, which is null on an error and otherwise the caller's to
        // free.
        if (auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr)) {
            const QSize size(geometry->width, geometry->height);
            std::free(geometry);
            return size;
        }
    }
#endif
    return window.size() * window.devicePixelRatioF();  // rounds each side, as Qt sizes its windows
}
