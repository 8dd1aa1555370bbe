// Writes the program's icon for installation: tarvelina.svg and tarvelina-SIZE.png for
// each size a desktop asks for, and tarvelina.ico holding all of them for Windows, into
// the folder given as the only argument.
#include "ui/platform/ProgramIcon.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

// A Windows icon file: a directory of the sizes, then each as a PNG picture with an alpha
// channel, as Windows reads them from Vista on.
bool WriteIco(const QString& path, const std::vector<std::pair<int, QImage>>& images) {
    constexpr int kDirectoryBytes = 6;
    constexpr int kEntryBytes = 16;
    QByteArray pictures;
    QByteArray directory;
    QDataStream entries(&directory, QIODevice::WriteOnly);
    entries.setByteOrder(QDataStream::LittleEndian);
    entries << quint16{0} << quint16{1} << static_cast<quint16>(images.size());  // reserved, an icon, the count
    const auto start = static_cast<quint32>(kDirectoryBytes + kEntryBytes * images.size());
    for (const auto& [size, image] : images) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
            return false;
        const auto side = static_cast<quint8>(size < 256 ? size : 0);  // 0 stands for 256
        entries << side << side << quint8{0} << quint8{0} << quint16{1} << quint16{32}
                << static_cast<quint32>(png.size()) << static_cast<quint32>(start + pictures.size());
        pictures += png;
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(directory + pictures) == directory.size() + pictures.size();
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QFile svg(folder.filePath(QStringLiteral("tarvelina.svg")));
    bool written = folder.mkpath(QStringLiteral(".")) && svg.open(QIODevice::WriteOnly | QIODevice::Text) &&
                   svg.write(ProgramIconSvg().toUtf8()) > 0 && svg.flush();
    std::vector<std::pair<int, QImage>> images;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        images.emplace_back(size, ProgramIconImage(size));
        written = written && images.back().second.save(folder.filePath(QStringLiteral("tarvelina-%1.png").arg(size)));
    }
    written = written && WriteIco(folder.filePath(QStringLiteral("tarvelina.ico")), images);
    return written ? 0 : 1;
}
