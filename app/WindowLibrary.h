#pragma once

// The window lives in a library of its own (tarvelina-window), loaded only when the window
// is wanted, so that the command line starts without loading any of Qt.

// The name of the window's entry point in that library: int (int argc, char* argv[]).
#define TARVELINA_WINDOW_ENTRY "TarvelinaWindowMain"
using WindowEntry = int (*)(int argc, char* argv[]);

// Loads the window's library, found beside the program (in the build) or in the private
// folder it is installed to, and runs the window with the program's arguments. Returns
// the exit status; a library that cannot be loaded is said on standard error, status 1.
int RunWindow(int argc, char* argv[]);
