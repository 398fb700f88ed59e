#pragma once
// A host for the grid's commands that records what they show and answers from the test: the
// clipboard text, the chart element (or no running wizard) and the progress and error calls.

#include "grid/GridCommands.h"
#include "grid/GridModel.h"
#include "platform/chartdoc/ChartValues.h"
#include "support/TestEnvironment.h"

#include <QStringList>
#include <optional>

using namespace Qt::StringLiterals;

class RecordingHost final : public IGridCommandHost {
public:
    void showProgress(const QString& text, int percent) override {
        progress.append(text);
        lastPercent = percent;
    }
    void hideProgress() override { ++hides; }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }
    void showError(const QString& text) override { errors.append(text); }
    void showNotice(const QString& text) override { notices.append(text); }
    std::optional<vb::AttributeDictionaryPtr> chartElement() override {
        if (!wizardRuns)
            return std::nullopt;
        return element;
    }

    QString clipboard;
    bool wizardRuns = true;
    vb::AttributeDictionaryPtr element = vb::makeAttributeDictionary();
    QStringList progress;
    int lastPercent = -1;
    int hides = 0;
    QStringList errors;
    QStringList notices;
};

/// A grid, a host and the commands on them; numbers read with "." and ",".
class CommandTest : public VurloTest {
protected:
    GridModel grid;
    RecordingHost host;
    GridCommands commands{grid, host, vb::NumberFormat::with(u'.', u',')};

    /// Labels "L<r>" in column 1, "<r>.<c>" values elsewhere, series names "S<c>" in row 0.
    void fill(int rows, int cols) {
        grid.setRows(rows);
        grid.setCols(cols);
        for (int c = 2; c <= cols; ++c)
            grid.setData(0, c, u"S%1"_s.arg(c));
        for (int r = 1; r <= rows; ++r) {
            grid.setData(r, 1, u"L%1"_s.arg(r));
            for (int c = 2; c <= cols; ++c)
                grid.setData(r, c, u"%1.%2"_s.arg(r).arg(c));
        }
    }
    /// The texts of a row, columns 1..Cols.
    QStringList row(int r) const {
        QStringList texts;
        for (int c = 1; c <= grid.Cols(); ++c)
            texts.append(grid.Data(r, c));
        return texts;
    }
    /// The value cell (r, c) holds as the chart reads it: with the input separators the chart
    /// element declares, else "." and no grouping.
    std::optional<double> chartValue(int r, int c) const {
        return ChartValues::read(grid.Data(r, c), ChartValues::formOf(host.element->value(u"indecimalseparator"_s),
                                                                      host.element->value(u"inthousandseparator"_s)));
    }
    /// The texts of a column, rows 0..Rows.
    QStringList column(int c) const {
        QStringList texts;
        for (int r = 0; r <= grid.Rows(); ++r)
            texts.append(grid.Data(r, c));
        return texts;
    }
};
