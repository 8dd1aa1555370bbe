// RunTool on Windows (and under Wine): Qt's own way of starting a program.
#include "ProgramRun.h"

#include <QProcess>
#include <QProcessEnvironment>

ToolRun RunTool(const QStringList& command, bool noDisplay) {
    QProcess process;
    if (noDisplay) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(environment);
    }
    process.start(command.front(), command.mid(1));
    ToolRun run;
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) return run;
    run.status = process.exitCode();
    // Text written in Windows' text mode ends its lines in CR LF; the tests read lines.
    run.out = process.readAllStandardOutput().replace("\r\n", "\n").toStdString();
    run.error = process.readAllStandardError().replace("\r\n", "\n").toStdString();
    return run;
}
