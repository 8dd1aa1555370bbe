#pragma once

#include "numbers/Extended.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;

// "Координаты вершины": a template vertex's place typed, in the 200 x 100 template picture
// (x right, y down), as x and y, or as an angle (degrees counterclockwise from the x axis as
// the picture shows it) and a length from the vertex before. Each field shows its value
// in the shortest decimals that read back to its bits; the pair last edited is the one
// taken. Bad input is said beside its field and the dialog stays open.
class VertexCoordinatesDialog : public QDialog {
public:
    struct Place {
        Extended x;
        Extended y;
    };
    // `before` is the vertex before the chosen one, `at` the chosen one; `number` is its
    // index in the template, for the title.
    VertexCoordinatesDialog(QWidget* parent, int number, Place before, Place at);

    // The place typed, once accepted.
    std::optional<Place> Chosen() const { return chosen_; }

    void accept() override;

private:
    struct Field {
        QLineEdit* edit;
        QLabel* problem;  // beside it, empty while the field is fine
    };
    Field AddField(class QFormLayout& form, const QString& label, const QString& name, const QString& text);
    // The field's number, or why not beside it.
    std::optional<Extended> Read(const Field& field, bool coordinate);

    Place before_;
    Field x_{}, y_{}, angle_{}, length_{};
    bool byAngle_ = false;  // the angle or the length was edited last
    std::optional<Place> chosen_;
};
