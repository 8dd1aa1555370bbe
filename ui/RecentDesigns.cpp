/*
 * Keeps the recently used design files in the user's settings, newest first. Nothing is cached:
 * Add and Remove start from what List reads and write the whole list back.
 */
#include "RecentDesigns.h"

#include <QFileInfo>
#include <QSettings>

namespace {

constexpr const char* kKey = "recentDesigns";

// The user's settings of the program: ~/.config/tarvelina/tarvelina.conf, or the registry.
QSettings Settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tarvelina"),
                     QStringLiteral("tarvelina"));
}

void Store(const QStringList& list) { Settings().setValue(QLatin1String(kKey), list); }

}  // namespace

QStringList RecentDesigns::List() {
    QStringList list = Settings().value(QLatin1String(kKey)).toStringList();
    // Dropped before the cut, so that empty entries take no place among the MaxCount.
    list.removeAll(QString());
    return list.mid(0, MaxCount);
}

void RecentDesigns::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = List();
    // A path already listed moves to the front: adding C to A, B, C gives C, A, B.
    list.removeAll(absolute);
    list.prepend(absolute);
    Store(list.mid(0, MaxCount));
}

void RecentDesigns::Remove(const QString& path) {
    QStringList list = List();
    list.removeAll(path);
    Store(list);
}

void RecentDesigns::Clear() { Store({}); }
