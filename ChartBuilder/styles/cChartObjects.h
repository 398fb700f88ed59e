#pragma once
// The chart objects that take styles, per chart type: for one ChartTypeNumber, the ordered object
// names (lower case) that the style application window lists, each with the style types it takes
// and, for animation, the animatable properties. Fixed data held in code; nothing kept between
// calls.

#include "platform/vb/OrderedDict.h"

#include <QString>
#include <cstdint>
#include <memory>

/// The animatable properties, "_x" ... "_rotation", each with an empty item.
using AnimationPropertyMap = vb::OrderedDict<QString, QString>;

/// The style types of an object: "font", "shadow", "glow", "bevel", "blur" with no item, and
/// "animation" last with its property map.
struct StyleTypeMap {
    vb::OrderedDict<QString, std::shared_ptr<AnimationPropertyMap>> types;
};
using StyleTypeMapPtr = std::shared_ptr<StyleTypeMap>;

/// Object name to its style-type map; every object one builder adds shares that builder's map.
using ChartObjectCatalogue = vb::OrderedDict<QString, StyleTypeMapPtr>;
using ChartObjectCataloguePtr = std::shared_ptr<ChartObjectCatalogue>;

class cChartObjects {
public:
    int32_t qvChartType = 0;

    /// A new catalogue of qvChartType on every call; null for a type without one (26, 27, 37,
    /// 59 to 63 and anything outside 1 to 63).
    ChartObjectCataloguePtr GetChartObject() const;

    /// The map built from a comma-separated text: each lower-cased piece once, item "".
    static StyleTypeMap CsvToDictionary(const QString& csv);
    /// `map` with "animation" moved last and given the property map of `properties`; a map
    /// without "animation" comes back unchanged.
    static StyleTypeMap AddAnimationProperties(const QString& properties, StyleTypeMap map);
};
