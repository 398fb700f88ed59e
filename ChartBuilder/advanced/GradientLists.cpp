/*
 * Counts the commas of a colour list to build ratio and alpha lists that match it item by item,
 * and maps points to rows so that colours can be reordered. The functions share no state, only the
 * rule that items part at commas, so an empty item still counts as a colour.
 */
#include "GradientLists.h"

namespace GradientLists {

QString BuildGradientRatio(const QString& colorList) {
    // An empty text counts as no item, as the old split gave none.
    const qsizetype last = colorList.isEmpty() ? -1 : colorList.count(u',');
    QString ratio = QStringLiteral("0");
    if (last <= 0)
        return ratio;
    // Integer division drops the remainder: seven colours give 100 / 6 = 16, so their shares add
    // up to 96.
    const QString share = QString::number(100 / last);
    ratio.reserve(ratio.size() + last * (share.size() + 1));
    for (qsizetype i = 0; i < last; ++i) {
        ratio += u',';
        ratio += share;
    }
    return ratio;
}

QString BuildGradientAlpha(const QString& alpha, const QString& colorList) {
    if (colorList.isEmpty() || alpha.isEmpty())
        return QString();
    const qsizetype items = colorList.count(u',') + 1;
    QString list;
    list.reserve(items * (alpha.size() + 1));
    for (qsizetype i = 0; i < items; ++i) {
        if (i > 0)
            list += u',';
        list += alpha;
    }
    return list;
}

QStringList SplitColorList(const QString& colorList) {
    if (colorList.trimmed().isEmpty())
        return {};
    return colorList.split(u',');
}

QString JoinColorList(const QStringList& rows) {
    return rows.join(u',');
}

int ListRowCalc(int yPixels, int itemHeight, int topIndex, int rowCount) {
    const int row = (itemHeight > 0 ? yPixels / itemHeight : 0) + topIndex;
    return row >= rowCount - 1 ? rowCount - 1 : row;
}

void ListRowMove(QStringList& rows, int oldRow, int newRow) {
    // QList::move needs both indexes inside the list. The -1 that ListRowCalc gives for an empty
    // list is turned away here too.
    if (oldRow == newRow || oldRow < 0 || newRow < 0 || oldRow >= rows.size() || newRow >= rows.size())
        return;
    rows.move(oldRow, newRow);
}

} // namespace GradientLists
