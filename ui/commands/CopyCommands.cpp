#include "CopyCommands.h"

#include "CommandTable.h"

#include "pictures/BmpFormat.h"
#include "pictures/PngFormat.h"
#include "pictures/PolyLineSvg.h"
#include "pictures/VectorPicture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace {

QByteArray BytesOf(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

}  // namespace

// A text box takes Ctrl+C for its own text before the window's shortcut sees it (Qt asks
// the focus first), so the drawing is copied only from the other controls.
CopyCommands::CopyCommands(const DrawingPictures& drawing, QWidget& window, CommandTable& commands)
    : QObject(&window), CopyAction(commands.Bind("copy", this, &CopyCommands::CopyDrawing)), drawing_(drawing) {}

void CopyCommands::CopyDrawing() { QGuiApplication::clipboard()->setMimeData(DrawingData()); }

// The drawing as it is, white before any build, as saving gives it: the image shares
// nothing with the drawing area, which the next build draws over.
QMimeData* CopyCommands::DrawingData() const {
    const raster::Bitmap& picture = drawing_.DrawingPixels();
    const QImage image(reinterpret_cast<const uchar*>(picture.Pixels()), picture.Width(), picture.Height(),
                       picture.Width() * static_cast<qsizetype>(sizeof(raster::Color)), QImage::Format_RGB32);
    auto* data = new QMimeData;
    data->setImageData(image.copy());
    data->setData(QStringLiteral("image/png"), BytesOf(EncodePng(picture)));
    data->setData(QStringLiteral("image/bmp"), BytesOf(EncodeBmp(picture)));
    data->setData(QStringLiteral("image/svg+xml"), BytesOf(EncodeSvg(drawing_.DrawingLines())));
    return data;
}
