#pragma once
// A chart control placed on a host slide, as the bug report reads it. Each member is read by
// name on the host's object and may be missing or fail: a read then throws vb::Error.

#include "platform/vb/Value.h"

class IChartControlInfo {
public:
    virtual ~IChartControlInfo() = default;

    virtual vb::Value Name() = 0;
    virtual vb::Value version() = 0;
    virtual vb::Value ChartPath() = 0;
    /// The chart's file name (catalogue name and extension), as the control reports it.
    virtual vb::Value GetChartName() = 0;
    virtual vb::Value Width() = 0;
    virtual vb::Value Height() = 0;
    /// The chart's data XML (the member read without arguments).
    virtual vb::Value setDataXML() = 0;
};
