#include "DeviceSize.h"

#include <QGuiApplication>
#include <QWidget>

#include <cmath>

#if QT_CONFIG(xcb) && defined(TARVELINA_WITH_XCB)
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Whether `device` pixels can be the side Qt rounded to `logical` pixels at `ratio`: the
// X server's size while a resize is still on its way is not.
bool RoundsTo(int device, int logical, qreal ratio) { return qRound(device / ratio) == logical; }

}  // namespace
#endif

QSize DeviceSizeOf(const QWidget& window) {
    const qreal ratio = window.devicePixelRatioF();
    const QSize rounded = window.size() * ratio;  // rounds each side, as Qt sizes its windows
#if QT_CONFIG(xcb) && defined(TARVELINA_WITH_XCB)
    // At a whole ratio every device size is a whole number of Qt's pixels.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (ratio != std::floor(ratio) && QGuiApplication::platformName() == QLatin1String("xcb") && x11 != nullptr &&
        x11->connection() != nullptr && window.internalWinId() != 0) {
        xcb_connection_t* connection = x11->connection();
        const auto id = static_cast<xcb_drawable_t>(window.internalWinId());
        if (auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr)) {
            const QSize device(geometry->width, geometry->height);
            std::free(geometry);
            if (RoundsTo(device.width(), window.width(), ratio) && RoundsTo(device.height(), window.height(), ratio))
                return device;
        }
    }
#endif
    return rounded;
}
