#pragma once
// What the engine knows of a chart from its chart name: how its data are plotted and which axis
// and stacking variant it is. Headless; the scene builder reads it to choose Qt Charts objects.

#include <QString>

struct ChartKind {
    enum class Plot {
        None, ///< a name the engine does not draw
        Column,
        Bar,
        Line,
        Spline,
        Area,
        SplineArea,
        Pie,
        Doughnut,
        Funnel,
        Pyramid,
        Scatter,
        Bubble,
        Radar,
        Combination, ///< columns, lines and areas by each data set's "renderAs"
        Waterfall,
        Pareto,
        Marimekko,
    };

    Plot plot = Plot::None;
    bool multiSeries = false; ///< data sets; false: the root's single series of sets
    bool stacked = false;
    bool percent = false; ///< stacked to 100 %
    bool threeD = false;  ///< drawn in 2D with a depth shade
    bool dualY = false;   ///< data sets may take the secondary Y axis
    bool logarithmic = false;
    bool inverse = false; ///< the Y axis grows downwards
    bool scroll = false;

    /// The kind of a chart name in any case; Plot::None for a name it does not know ("grid" too).
    static ChartKind fromName(const QString& chartName);

    bool isPieLike() const { return plot == Plot::Pie || plot == Plot::Doughnut; }
    /// True for the kinds without axes: pies, doughnuts, funnels and pyramids.
    bool hasNoAxes() const { return isPieLike() || plot == Plot::Funnel || plot == Plot::Pyramid; }
    bool isXY() const { return plot == Plot::Scatter || plot == Plot::Bubble; }
};
