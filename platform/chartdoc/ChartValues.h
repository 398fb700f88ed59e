#pragma once
// The one reading of a chart's data values. A chart writes its values in one form: the input
// separators it declares ("indecimalseparator", "inthousandseparator", one character each, as a
// paste or an import records them), else "." with no grouping. Whatever shows, orders or draws a
// value reads it here in that form: the chart engine, the grid's sort of a value column, and the
// grid's commands that rewrite values when the chart's form changes.

#include "platform/vb/Number.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace ChartValues {

/// The form of a chart that declares `decimal` and `thousands` (the attributes' texts, "" when
/// absent): a declaration of one character other than a digit counts; a thousands separator equal
/// to the decimal one is none.
vb::NumberFormat formOf(QStringView decimal, QStringView thousands);

/// The number `text` reads as in a chart written in `form`, blanks around allowed; nullopt for a
/// text that is no number there (the chart draws a gap).
std::optional<double> read(QStringView text, const vb::NumberFormat& form);

/// `text`, a number written in `from`, written in `to`: its grouping dropped and its decimal
/// separator turned into `to`'s, so that it reads in `to` as it read in `from`. nullopt when
/// `text` is no number in `from`. A text already reading the same in `to` comes back unchanged.
std::optional<QString> rewrite(QStringView text, const vb::NumberFormat& from, const vb::NumberFormat& to);

/// rewrite() where it changes `text`; nullopt where `text` stays as it is (no number in `from`, or
/// written alike in `to`): what a rewrite of stored texts replaces.
std::optional<QString> rewriteChanged(QStringView text, const vb::NumberFormat& from, const vb::NumberFormat& to);

} // namespace ChartValues
