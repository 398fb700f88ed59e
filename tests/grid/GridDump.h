#pragma once
// The whole state a load leaves in a grid, as one text to compare: the store's size and every
// field of every cell, the styles text and the flags.

#include "grid/GridModel.h"

#include <QString>
#include <QStringList>

inline QString gridDump(const GridModel& grid) {
    const auto n = [](auto value, int base = 10) { return QString::number(value, base); };
    QStringList lines{
        QStringList{n(grid.Rows()), n(grid.Cols()), grid.StyleXML(), n(grid.bGridIsDirty()), n(grid.bDataChanged())}
            .join(u'|')};
    for (int r = 0; r <= grid.Rows(); ++r) {
        for (int c = 0; c <= grid.Cols(); ++c) {
            lines.append(QStringList{n(r), n(c), grid.Data(r, c), grid.SetAttributeAt(r, c), grid.VLineSettingsAt(r, c),
                                     n(grid.CellColor(r, c), 16), n(grid.VLineExistsAt(r, c)),
                                     n(grid.VLineBeforeAt(r, c)), n(grid.VLineAfterAt(r, c)), grid.FldFontName(r, c),
                                     n(grid.FldWidth(r, c)), n(grid.FldHeight(r, c)), n(grid.FldAlign(r, c)),
                                     n(grid.FldFontBold(r, c)), n(grid.FldFontItalic(r, c)),
                                     n(grid.FldFontUnderline(r, c))}
                             .join(u'|'));
        }
    }
    return lines.join(u'\n');
}
