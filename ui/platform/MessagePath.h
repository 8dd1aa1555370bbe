#pragma once

#include <QString>

// A file's path as a message names it: absolute, with the system's separators, and as it
// is, so that it copies out of the box whole (a LongMessageBox wraps it anywhere).
QString MessagePath(const QString& path);
