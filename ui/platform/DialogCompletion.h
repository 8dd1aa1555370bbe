#pragma once

class QFileDialog;

// Qt's own file dialog closes on Return from within its name box's completion list and
// leaves the list on screen, a popup that takes the window's next keys until Escape: the
// list is closed with the dialog, however the dialog ends.
void CloseCompletionWithDialog(QFileDialog& dialog);
