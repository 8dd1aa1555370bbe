#pragma once

#include <QString>

// The folder of the file that holds the window's code: the window's library, as the program
// loads it, or a program the window is built into (a test). The modules the window loads
// when first needed (printing) live there.
QString CodeFolder();
