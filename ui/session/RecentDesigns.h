#pragma once

#include <QString>
#include <QStringList>

// The designs last opened or saved, newest first, kept across runs in Qt's settings (the
// platform's own place for them).
class RecentDesigns {
public:
    static constexpr int MaxCount = 10;

    static QStringList List();
    // `path` goes first; older entries of the same file and those past MaxCount go.
    static void Add(const QString& path);
    static void Remove(const QString& path);
    static void Clear();
};
