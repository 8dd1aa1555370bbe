#pragma once

// A window program on Windows starts without a console: when it is run from one (or its
// output is sent somewhere), --help, --version and --render write there as on Linux.
void AttachParentConsole();
