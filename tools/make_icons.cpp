// Writes the program's icon for installation: tarvelina.svg and tarvelina-SIZE.png for
// each size a desktop asks for, into the folder given as the only argument.
#include "ProgramIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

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
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        written = written && ProgramIconImage(size).save(folder.filePath(QStringLiteral("tarvelina-%1.png").arg(size)));
    return written ? 0 : 1;
}
