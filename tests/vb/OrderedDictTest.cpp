/*
 * Checks a dictionary that remembers the order in which its keys were inserted, mostly by running
 * scripted changes and comparing the keys and values it then reports. The key list, item list,
 * count and range-for walk must agree, under both exact and case-ignoring key comparison. Further
 * tests cover lookups that must not insert, references held while the dictionary grows, key
 * snapshots for deleting during a walk, and the difference between copying a dictionary and
 * sharing one through a pointer.
 */
#include "platform/vb/OrderedDict.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vb;

namespace {

using Dict = OrderedDict<QString, QString>;

// One scripted scenario. The two lists run in parallel, and the length of the key list also serves
// as the expected count.
struct SequenceCase {
    const char* name;
    CompareMode mode;
    std::function<void(Dict&)> operations;
    QStringList keys;  // final order, as stored
    QStringList items; // values in the same order
};

QString q(const char16_t* s) {
    return QString::fromUtf16(s);
}

} // namespace

TEST(VbOrderedDict, OperationSequencesGiveTheExpectedOrder) {
    const SequenceCase cases[] = {
        {"insertion order",
         CompareMode::Binary,
         [](Dict& d) {
             d.set(q(u"b"), q(u"1"));
             d.set(q(u"a"), q(u"2"));
             d.set(q(u"c"), q(u"3"));
         },
         {u"b"_qs, u"a"_qs, u"c"_qs},
         {u"1"_qs, u"2"_qs, u"3"_qs}},
        {"set existing keeps its place",
         CompareMode::Binary,
         [](Dict& d) {
             d.set(q(u"a"), q(u"1"));
             d.set(q(u"b"), q(u"2"));
             // Overwrites the value at the first position; the key does not move behind "b".
             d.set(q(u"a"), q(u"9"));
         },
         {u"a"_qs, u"b"_qs},
         {u"9"_qs, u"2"_qs}},
        {"remove then set appends",
         CompareMode::Binary,
         [](Dict& d) {
             d.set(q(u"a"), q(u"1"));
             d.set(q(u"b"), q(u"2"));
             // Removal gives up the key's place, so the next set counts as a new insertion and
             // lands after "b".
             d.remove(q(u"a"));
             d.set(q(u"a"), q(u"3"));
         },
         {u"b"_qs, u"a"_qs},
         {u"2"_qs, u"3"_qs}},
        {"binary keys differ by case",
         CompareMode::Binary,
         [](Dict& d) {
             d.set(q(u"Label"), q(u"1"));
             d.set(q(u"label"), q(u"2"));
             d.remove(q(u"LABEL")); // absent: no-op
         },
         {u"Label"_qs, u"label"_qs},
         {u"1"_qs, u"2"_qs}},
        {"text mode matches ignoring case and keeps the first spelling",
         CompareMode::Text,
         [](Dict& d) {
             d.set(q(u"Label"), q(u"1"));
             d.set(q(u"color"), q(u"2"));
             // Matches the stored "Label", so only the value changes, to 3; the key keeps its
             // first spelling and position.
             d.set(q(u"LABEL"), q(u"3"));
         },
         {u"Label"_qs, u"color"_qs},
         {u"3"_qs, u"2"_qs}},
        {"text mode remove then set appends with the new spelling",
         CompareMode::Text,
         [](Dict& d) {
             d.set(q(u"Label"), q(u"1"));
             d.set(q(u"color"), q(u"2"));
             d.remove(q(u"LABEL"));
             // After the removal there is no stored spelling left to keep, so this one is taken as
             // written.
             d.set(q(u"lAbEl"), q(u"4"));
         },
         {u"color"_qs, u"lAbEl"_qs},
         {u"2"_qs, u"4"_qs}},
        {"add on an existing key changes nothing",
         CompareMode::Text,
         [](Dict& d) {
             EXPECT_TRUE(d.add(q(u"a"), q(u"1")));
             EXPECT_TRUE(d.add(q(u"b"), q(u"2")));
             // In text mode "A" is the existing "a", so add reports false and the value stays 1,
             // where set would have replaced it.
             EXPECT_FALSE(d.add(q(u"A"), q(u"3")));
         },
         {u"a"_qs, u"b"_qs},
         {u"1"_qs, u"2"_qs}},
        {"clear then set starts over",
         CompareMode::Binary,
         [](Dict& d) {
             d.set(q(u"a"), q(u"1"));
             // Forgets the order along with the entries: "a" was first before, and comes second
             // afterwards.
             d.clear();
             d.set(q(u"b"), q(u"2"));
             d.set(q(u"a"), q(u"3"));
         },
         {u"b"_qs, u"a"_qs},
         {u"2"_qs, u"3"_qs}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison mode is given at construction, and a new dictionary for each case keeps
        // one scenario from affecting the next.
        Dict d(c.mode);
        c.operations(d);
        EXPECT_EQ(d.keys(), c.keys);
        EXPECT_EQ(d.items(), c.items);
        EXPECT_EQ(d.count(), c.keys.size());
        QStringList walked;
        for (const auto& [key, value] : d)
            walked.append(key);
        EXPECT_EQ(walked, c.keys);
    }
}

// The count of 1 after three lookups of a missing key shows that none of them added it. get tells
// absence by an empty optional, while value hides it behind the caller's fallback.
TEST(VbOrderedDict, ReadsNeverInsert) {
    Dict d;
    d.set(u"a"_qs, u""_qs);
    EXPECT_EQ(d.get(u"missing"_qs), std::nullopt);
    EXPECT_EQ(d.value(u"missing"_qs, u"fb"_qs), u"fb"_qs);
    EXPECT_FALSE(d.contains(u"missing"_qs));
    EXPECT_EQ(d.get(u"a"_qs), QString()); // present but empty is not absent
    EXPECT_EQ(d.count(), 1);
    EXPECT_FALSE(d.remove(u"missing"_qs));

    Dict text(CompareMode::Text);
    text.set(u"YAxisName"_qs, u"t"_qs);
    EXPECT_EQ(text.get(u"yaxisname"_qs), u"t"_qs);
    // Returns the spelling used at insertion, not the one asked for, so a caller can recover the
    // original case of a key.
    EXPECT_EQ(text.storedKey(u"YAXISNAME"_qs), u"YAxisName"_qs);
    EXPECT_EQ(text.storedKey(u"other"_qs), std::nullopt);
}

// The call returns a reference to the stored value, so it can be changed in place. A new int
// starts at 0, giving 0 + 5 = 5 for "b"; the existing "a" becomes 1 + 10 = 11 and keeps its
// position.
TEST(VbOrderedDict, GetOrCreateAddsAnEmptyEntryLastOnlyWhenAbsent) {
    OrderedDict<QString, int> d;
    d.set(u"a"_qs, 1);
    d.getOrCreate(u"b"_qs) += 5;
    d.getOrCreate(u"a"_qs) += 10;
    int& c = d.getOrCreate(u"c"_qs);
    EXPECT_EQ(c, 0);
    // Adds an entry while c is still held. If growth moved the values, the write below would not
    // reach the 7 expected in items().
    d.set(u"d"_qs, 4);
    c = 7; // the reference stays valid as the dictionary grows
    EXPECT_EQ(d.keys(), (QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}));
    EXPECT_EQ(d.items(), (QList<int>{11, 5, 7, 4}));
}

TEST(VbOrderedDict, KeySnapshotAllowsDeletingWhileWalking) {
    OrderedDict<int16_t, QString> d;
    for (int16_t i = 0; i < 6; ++i)
        d.set(i, QString::number(i));
    // The list is separate from the dictionary, so removals do not disturb the loop over it, and
    // it still holds six keys afterwards.
    const QList<int16_t> keys = d.keys();
    for (const int16_t k : keys) {
        if (k % 2 == 0)
            d.remove(k);
    }
    EXPECT_EQ(keys.size(), 6);
    EXPECT_EQ(d.keys(), (QList<int16_t>{1, 3, 5}));
    // The smallest key goes last: order follows insertion, not the key's value.
    d.set(0, u"again"_qs);
    EXPECT_EQ(d.keys(), (QList<int16_t>{1, 3, 5, 0}));
}

TEST(VbOrderedDict, CopiesAreIndependentAndKeepModeAndOrder) {
    Dict original(CompareMode::Text);
    original.set(u"B"_qs, u"1"_qs);
    original.set(u"a"_qs, u"2"_qs);
    Dict copy = original;
    // In text mode this matches the copied "B", so it changes a value instead of adding an entry,
    // and the original must still read 1.
    copy.set(u"b"_qs, u"changed"_qs);
    copy.set(u"c"_qs, u"3"_qs);
    EXPECT_EQ(original.value(u"b"_qs), u"1"_qs);
    EXPECT_EQ(original.count(), 2);
    EXPECT_EQ(copy.keys(), (QStringList{u"B"_qs, u"a"_qs, u"c"_qs}));
    EXPECT_EQ(copy.compareMode(), CompareMode::Text);

    Dict moved = std::move(copy);
    moved.set(u"A"_qs, u"x"_qs); // the index still works after the move
    EXPECT_EQ(moved.keys(), (QStringList{u"B"_qs, u"a"_qs, u"c"_qs}));
    EXPECT_EQ(moved.value(u"a"_qs), u"x"_qs);
}

// Assigning the pointer shares the dictionary where assigning the object copies it, so a write
// through either holder is seen by the other.
TEST(VbOrderedDict, SharedPointerIsOneDictionaryForEveryHolder) {
    AttributeDictionaryPtr chartElement = makeAttributeDictionary();
    AttributeDictionaryPtr gridTag = chartElement; // "the very same dictionary"
    chartElement->set(u"caption"_qs, u"Sales"_qs);
    gridTag->set(u"caption"_qs, u"Costs"_qs);
    gridTag->remove(u"missing"_qs);
    EXPECT_EQ(chartElement->value(u"caption"_qs), u"Costs"_qs);

    // Replacing the contents in place keeps every holder on the same object.
    AttributeDictionary fresh;
    // Has no "caption" key, so the key list checked below shows that the assignment replaces the
    // old contents and does not merge into them.
    fresh.set(u"subcaption"_qs, u"x"_qs);
    *gridTag = fresh;
    EXPECT_EQ(chartElement->keys(), QStringList{u"subcaption"_qs});
    EXPECT_EQ(chartElement.get(), gridTag.get());
}
