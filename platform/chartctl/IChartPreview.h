#pragma once
// What the wizard asks of the chart-rendering control that it hosts as its live preview. The
// control holds the chart being edited: its XML and chart type are the wizard's document.

#include <QImage>
#include <QString>

class IChartPreview {
public:
    virtual ~IChartPreview() = default;

    /// The chart XML exactly as last set ("" at first).
    virtual QString chartXML() const = 0;
    /// Keeps the text as given; never redraws.
    virtual void setChartXML(const QString& xml) = 0;

    /// The chart type number last set (0 at first).
    virtual int chartType() const = 0;
    /// Keeps the number as given; never redraws.
    virtual void setChartType(int type) = 0;

    /// The update-enabled flag last set (True at first). Callers set it False around batches of edits.
    virtual bool updateEnabled() const = 0;
    virtual void setUpdateEnabled(bool enabled) = 0;

    /// Draws the current XML and type; the only way the preview's picture changes.
    virtual void render(bool redraw) = 0;

    /// The debug-mode flag last set (False at first).
    virtual bool debugMode() const = 0;
    virtual void setDebugMode(bool on) = 0;

    /// A picture of the chart as last rendered, for the clipboard.
    virtual QImage chartImage() = 0;

    /// File name for the current chart type: the chart name and ".cht"; "" for a type without a name.
    virtual QString chartFileName() const = 0;
    /// Folder that holds the chart files: "vurlo/Charts" in the user's data folder; "" when the
    /// user has no data folder.
    virtual QString chartFolder() const = 0;
    /// Keeps the chart as it now stands (its XML) as the chart file of its type, in the chart
    /// folder, which is made when missing; the file's full path, or "" with one log record when
    /// the type has no file name, the user has no data folder or the file cannot be written.
    virtual QString keepChartFile() = 0;

    /// The one further Boolean of the control, which the wizard sets False once when it loads.
    /// It has no effect on the stand-in.
    virtual void setReservedFlag(bool value) = 0;
    virtual bool reservedFlag() const = 0;
};
