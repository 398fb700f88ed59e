#include "datamodel/DataNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// A point filed with its value alone is kept as that text; every reader still finds a node
// holding "value" and nothing else.
TEST(DataNodeValueOnly, EveryReaderSeesANodeHoldingTheValue) {
    const QString value = u"12.5"_qs;
    using Read = std::function<const DataNode*(DataNode&)>;
    const std::vector<std::pair<const char*, Read>> readers = {
        {"find", [](DataNode& n) { return n.find(u"1"_qs)->node.get(); }},
        {"valueAt", [](DataNode& n) { return n.valueAt(1).node.get(); }},
        {"getOrCreate by key", [](DataNode& n) { return n.getOrCreate(u"1"_qs).node.get(); }},
        {"getOrCreate by number", [](DataNode& n) { return n.getOrCreate(1).node.get(); }},
        {"child", [](DataNode& n) { return n.child(1).get(); }},
        {"childNode", [](DataNode& n) { return n.childNode(u"1"_qs); }},
    };
    for (const auto& [name, read] : readers) {
        SCOPED_TRACE(name);
        DataNode series;
        series.setChildValue(0, u"a"_qs);
        series.setChildValue(1, value);
        series.setChildValue(2, u"c"_qs);
        ASSERT_NE(series.childValueAt(1), nullptr);
        EXPECT_EQ(*series.childValueAt(1), value);
        EXPECT_EQ(series.textOf(u"1"_qs), QString()); // the key holds a node, not a text
        const DataNode* point = read(series);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->keys(), QStringList{u"value"_qs});
        EXPECT_EQ(point->textOf(u"value"_qs), value);
        // Made once: the node stays, and its neighbours are still texts.
        EXPECT_EQ(series.childValueAt(1), nullptr);
        EXPECT_EQ(series.valueAt(1).node.get(), point);
        EXPECT_NE(series.childValueAt(0), nullptr);
        EXPECT_EQ(series.keys(), (QStringList{u"0"_qs, u"1"_qs, u"2"_qs}));
    }
}

TEST(DataNodeValueOnly, FilingAgainWritesWhereTheChildStands) {
    DataNode series;
    series.setChildValue(0, u"a"_qs);
    series.setChildValue(0, u"b"_qs); // still a text
    ASSERT_NE(series.childValueAt(0), nullptr);
    EXPECT_EQ(*series.childValueAt(0), u"b"_qs);

    // A child that became a node and took more keys keeps them; its value is replaced in place.
    series.childNode(0)->setText(u"color"_qs, u"FF0000"_qs);
    series.setChildValue(0, u"c"_qs);
    EXPECT_EQ(series.childNode(0)->keys(), (QStringList{u"value"_qs, u"color"_qs}));
    EXPECT_EQ(series.childNode(0)->textOf(u"value"_qs), u"c"_qs);

    // A key that holds a text takes no value; a key replaced by set() is no longer value-only.
    series.setChildValue(1, u"x"_qs);
    series.set(u"1"_qs, NodeValue(u"plain"_qs));
    EXPECT_EQ(series.childValueAt(1), nullptr);
    series.setChildValue(1, u"y"_qs);
    EXPECT_EQ(series.textOf(u"1"_qs), u"plain"_qs);

    // Past the next position the key is a key like any other, and the child a node.
    series.setChildValue(5, u"z"_qs);
    EXPECT_FALSE(series.isDense());
    EXPECT_EQ(series.keys(), (QStringList{u"0"_qs, u"1"_qs, u"5"_qs}));
    EXPECT_EQ(series.find(u"5"_qs)->node->textOf(u"value"_qs), u"z"_qs);
}

} // namespace
