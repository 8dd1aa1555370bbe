#pragma once

// Whether the folder lets no file be renamed over another in it: append-only
// (chattr +a) or immutable (chattr +i), where the file system says. A replacement made
// there could be neither renamed into place nor removed.
bool FolderRefusesRenames(int folder);
