#pragma once

#include "design/Design.h"

#include <QString>

#include <optional>
#include <vector>

// The designs of the classic curves that come with the program: design files under
// data/examples/, compiled into the window (":/examples/NAME.tarvelina") and installed
// beside it.
struct Example {
    QString file;  // the file's name without ".tarvelina"
    QString name;  // as the menu shows it
};

// In the order the menu shows them.
const std::vector<Example>& Examples();

// The example's design as its file holds it; none if it cannot be read (a build without it).
std::optional<Design> ExampleDesign(const Example& example);
