#pragma once

class QCoreApplication;
class QLocale;

// Loads Qt's own translations for the locale, so that the platform's texts (the save
// dialog, the buttons of the message boxes) speak the desktop's language, as the
// platform's common dialogs do elsewhere, and the program's for the messages that pass on
// the system's words (a failed save: the reason comes in the desktop's language). The
// window's own texts are Russian whatever the locale. Returns whether Qt's translation
// was found; English needs none.
bool InstallQtTranslations(QCoreApplication& application, const QLocale& locale);
