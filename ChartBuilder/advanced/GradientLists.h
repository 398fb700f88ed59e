#pragma once
// The colour lists of a gradient fill as texts: colours "RRGGBB" joined by ",", an alpha list that
// repeats one transparency per colour, and a ratio list of "0" followed by one share per further
// colour. Also the row arithmetic of the colour builder's list (which row lies under a point, and
// moving a row's text). Values in, values out; nothing here checks that an item is a colour.

#include <QString>
#include <QStringList>

namespace GradientLists {

/// "0", then one "," and the whole part of 100 / k for each of the k colours after the first:
/// "" and one colour give "0", two "0,100", three "0,50,50", seven "0,16,16,16,16,16,16". A
/// trailing comma counts as one more (empty) colour.
QString BuildGradientRatio(const QString& colorList);
/// The transparency text once per colour of the list, joined by ","; "" for an empty list or an
/// empty transparency.
QString BuildGradientAlpha(const QString& alpha, const QString& colorList);

/// The rows of a list text: none when the text is blank, else its items split at ",", kept as
/// they are (no trimming, no change of letter case).
QStringList SplitColorList(const QString& colorList);
/// The rows joined by "," with no comma after the last.
QString JoinColorList(const QStringList& rows);

/// The row under a point `yPixels` below the list's top: whole rows of `itemHeight` pixels from
/// `topIndex`, at most the last row; an empty list gives -1 and a zero item height the top row.
int ListRowCalc(int yPixels, int itemHeight, int topIndex, int rowCount);
/// Moves the text of row `oldRow` to `newRow`, shifting the rows between; rows outside the list
/// leave it unchanged.
void ListRowMove(QStringList& rows, int oldRow, int newRow);

} // namespace GradientLists
