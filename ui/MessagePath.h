#pragma once

#include <QString>

// A file's path as a message box shows it: absolute, with the system's separators, and
// free to wrap after any character, since a long path has no spaces to wrap at and would
// be cut off at the box's widest. The breaks are zero-width spaces, which show nothing.
QString MessagePath(const QString& path);
