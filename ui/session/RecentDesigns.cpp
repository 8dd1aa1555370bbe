/*
 * Keeps the whole list under one settings key. Add and Remove read it, edit the copy and write it
 * back whole.
 */
#include "RecentDesigns.h"

#include "ProgramSettings.h"

#include <QFileInfo>

namespace {

constexpr const char* kKey = "recentDesigns";

void Store(const QStringList& list) { ProgramSettings().setValue(QLatin1String(kKey), list); }

}  // namespace

QStringList RecentDesigns::List() {
    QStringList list = ProgramSettings().value(QLatin1String(kKey)).toStringList();
    list.removeAll(QString());
    return list.mid(0, MaxCount);
}

void RecentDesigns::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = List();
    list.removeAll(absolute);
    list.prepend(absolute);
    Store(list.mid(0, MaxCount));
}

// Matches `path` exactly as given, without making it absolute as Add does, so pass an entry as
// List returned it.
void RecentDesigns::Remove(const QString& path) {
    QStringList list = List();
    list.removeAll(path);
    Store(list);
}

void RecentDesigns::Clear() { Store({}); }
