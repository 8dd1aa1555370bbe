/*
 * Hides completion popups when the dialog emits finished; completers are looked up then, so ones
 * created after this call count too.
 */
#include "DialogCompletion.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>

void CloseCompletionWithDialog(QFileDialog& dialog) {
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&dialog] {
        for (QCompleter* completer : dialog.findChildren<QCompleter*>()) {
            if (completer->popup()->isVisible()) completer->popup()->hide();
        }
    });
}
