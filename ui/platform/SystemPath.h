#pragma once

#include <QString>

#include <string>

// The window's edge with the plain C++ rooms below it: a file's name as the file system
// takes it (Linux: the name's bytes; Windows: UTF-8, the program's code page), and a reason
// those rooms give back, as text to show.
//
// On Linux a name is any bytes, and Qt's own decoding puts U+FFFD for each byte that is
// not UTF-8 (the Windows-1251 names of old archives), losing the name. SystemPathText
// keeps such a byte as the unpaired surrogate U+DC80..U+DCFF, which no decoded text
// holds, and SystemPath gives it back as the byte; the rest is UTF-8 both ways, as
// QFile::encodeName and decodeName are.
std::string SystemPath(const QString& path);
QString SystemPathText(const std::string& path);
QString SystemText(const std::string& text);
