/*
 * Hands Qt its process-wide names through static setters, so no application object is passed in.
 */
#include "ProgramIdentity.h"

#include <QGuiApplication>

void SetProgramIdentity() {
    QGuiApplication::setApplicationName(QStringLiteral("tarvelina"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Тарвелина"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tarvelina.Tarvelina"));
}
