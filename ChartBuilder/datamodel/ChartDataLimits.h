#pragma once
// How much of a grid one chart takes. Apply's refusal, the paste's notice and the converter all
// count with these, so that what the paste calls too long is what Apply refuses.

class IConverterGrid;

namespace ChartDataLimits {

/// The most categories, and the most data sets, one chart holds (the generator's 16-bit counts).
inline constexpr int kMaxCount = 32767;

/// The grid's rows that are categories: every row but a last one with no text from the label
/// column on.
int categoryRows(const IConverterGrid& grid);

} // namespace ChartDataLimits
