#pragma once

#include <QString>

// What the window's parts say in the status bar: named fields that stand until changed,
// and a short message that goes by itself.
class StatusReport {
public:
    // Shows `text` in the field `name` ("segments", "time", "zoom", "pointer", or a new
    // one, made at the bar's right end the first time it is shown); empty text hides it.
    virtual void ShowField(const QString& name, const QString& text) = 0;
    // A message on the bar's left for a few seconds ("Сохранено в …").
    virtual void ShowMessage(const QString& text) = 0;

protected:
    ~StatusReport() = default;
};
