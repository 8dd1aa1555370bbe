/*
 * Loads two translation catalogues for the locale, the program's from its resources and Qt's from
 * Qt's own folder. Only the second decides the result; a missing program catalogue goes
 * unreported. Qt asks the translator installed last first.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

bool Install(QCoreApplication& application, const QLocale& locale, const QString& name, const QString& folder) {
    // The application owns the translator, which must outlive this call to be of use; one that
    // fails to load is deleted at once.
    auto* translator = new QTranslator(&application);
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace

bool InstallQtTranslations(QCoreApplication& application, const QLocale& locale) {
    // Built into the program: the messages that are not the window's own Russian texts.
    Install(application, locale, QStringLiteral("tarvelina"), QStringLiteral(":/translations"));
    return Install(application, locale, QStringLiteral("qt"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
