#pragma once

#include <QString>

#include <string>

// The window's edge with the plain C++ rooms below it: a file's name as the file system
// takes it (Linux: the name's bytes as Qt encodes them; Windows: UTF-8, the program's
// code page), and a reason those rooms give back, as text to show.
std::string SystemPath(const QString& path);
QString SystemText(const std::string& text);
