#pragma once
// The grid's font: the drawing font of the widget and the font defaults of new cells.

#include <QString>

struct GridFont {
    QString Name = QStringLiteral("Verdana");
    double Size = 8.25;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    bool operator==(const GridFont&) const = default;
};
