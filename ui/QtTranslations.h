#pragma once

class QCoreApplication;
class QLocale;

// Loads Qt's own translations for the locale, so that the platform's texts (the save
// dialog, the buttons of the message boxes) speak the desktop's language, as the
// platform's common dialogs do elsewhere. The program's own texts are Russian whatever
// the locale. Returns whether a translation was found; English needs none.
bool InstallQtTranslations(QCoreApplication& application, const QLocale& locale);
