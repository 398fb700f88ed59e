// The numeric cleaning of value cells and the separators it reports; the sort's order (the exchange
// sort's where it has one, one total order where numbers and words meet), and the sort on the grid
// (what moves with a row and what stays).

#include "CommandTestSupport.h"

#include "grid/GridNumberText.h"
#include "grid/GridSort.h"
#include "support/QtPrinters.h"

#include <QRandomGenerator>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <numeric>
#include <gtest/gtest.h>

namespace {

const vb::NumberFormat kPeriod = vb::NumberFormat::with(u'.', u',');
const vb::NumberFormat kComma = vb::NumberFormat::with(u',', u'.');

struct CleanCase {
    const char* name;
    QString text;
    vb::NumberFormat format;
    std::optional<QString> cleaned;
    QChar decimal;
    double value = 0; // the number the cleaned text reads as, in its own form
};

class CleanNumberTest : public ::testing::TestWithParam<CleanCase> {};

// The cleaned text keeps the number's value: read with the separators the cleaning reports (the
// chart is told them), it gives the number the user wrote; and written for a chart that reads the
// other decimal separator, it still does.
TEST_P(CleanNumberTest, KeepsTheNumberAndReportsItsSeparator) {
    const CleanCase& c = GetParam();
    const auto cleaned = GridNumberText::cleanNumber(c.text, c.format);
    ASSERT_EQ(cleaned.has_value(), c.cleaned.has_value()) << (cleaned ? cleaned->text.toStdString() : "none");
    if (!cleaned)
        return;
    EXPECT_EQ(cleaned->text, *c.cleaned);
    EXPECT_EQ(cleaned->decimal, c.decimal);
    EXPECT_EQ(GridNumberText::decimalOf(cleaned->text, c.format), c.decimal);
    const auto other = [](QChar separator) { return separator == u',' ? QChar(u'.') : QChar(u','); };
    const QChar decimal = c.decimal.isNull() ? QChar(u'.') : c.decimal;
    EXPECT_EQ(GridNumberText::numberValue(cleaned->text, vb::NumberFormat::with(decimal, other(decimal))), c.value);
    if (!c.decimal.isNull()) {
        const QString converted =
            GridNumberText::inForm(*cleaned, vb::NumberFormat::with(other(c.decimal), c.decimal));
        EXPECT_EQ(GridNumberText::numberValue(converted, vb::NumberFormat::with(other(c.decimal), c.decimal)), c.value)
            << converted.toStdString();
    }
}

const QChar kNone;

INSTANTIATE_TEST_SUITE_P(
    Cleaning, CleanNumberTest,
    ::testing::Values(CleanCase{"LettersDropped", u"12abc.5"_s, kPeriod, u"12.5"_s, u'.', 12.5},
                      CleanCase{"NoDigits", u"abc"_s, kPeriod, std::nullopt, kNone},
                      CleanCase{"KeptTextNoNumber", u"1-2"_s, kPeriod, std::nullopt, kNone},
                      CleanCase{"Empty", u""_s, kPeriod, std::nullopt, kNone},
                      CleanCase{"CurrencyAndBlanks", u" $ 42 "_s, kPeriod, u"42"_s, kNone, 42},
                      CleanCase{"Percent", u"50%"_s, kPeriod, u"50"_s, kNone, 50},
                      // Both separators: the later one is the decimal separator, whatever the setting.
                      CleanCase{"GroupedWithPeriod", u"1,234.5"_s, kPeriod, u"1,234.5"_s, u'.', 1234.5},
                      CleanCase{"GroupedWithCommaInAPeriodSetting", u"1.234,5"_s, kPeriod, u"1.234,5"_s, u',', 1234.5},
                      CleanCase{"GroupedWithComma", u"1.234,5"_s, kComma, u"1.234,5"_s, u',', 1234.5},
                      CleanCase{"GroupedWithPeriodInACommaSetting", u"1,234.5"_s, kComma, u"1,234.5"_s, u'.', 1234.5},
                      CleanCase{"EuroAmount", u"€ 1.234,50"_s, kPeriod, u"1.234,50"_s, u',', 1234.5},
                      CleanCase{"DecimalTwiceIsNoNumber", u"1.234,5,6"_s, kPeriod, std::nullopt, kNone},
                      // One separator: the setting's decimal symbol; its grouping symbol before three digits.
                      CleanCase{"CommaAlone", u"1,5"_s, kComma, u"1,5"_s, u',', 1.5},
                      CleanCase{"CommaAloneCannotGroup", u"2,5"_s, kPeriod, u"2,5"_s, u',', 2.5},
                      CleanCase{"ThousandsComma", u"$2,000"_s, kPeriod, u"2,000"_s, u'.', 2000},
                      CleanCase{"CommaIsTheSettingsDecimal", u"2,000"_s, kComma, u"2,000"_s, u',', 2},
                      CleanCase{"ThousandsPeriod", u"1.234"_s, kComma, u"1.234"_s, u',', 1234},
                      CleanCase{"PeriodCannotGroup", u"3.14"_s, kComma, u"3.14"_s, u'.', 3.14},
                      // A separator that occurs more than once groups thousands.
                      CleanCase{"RepeatedComma", u"1,234,567"_s, kPeriod, u"1,234,567"_s, u'.', 1234567},
                      CleanCase{"RepeatedPeriod", u"1.234.567"_s, kPeriod, u"1.234.567"_s, u',', 1234567},
                      CleanCase{"RepeatedPeriodNotInThousands", u"1.23.4"_s, kPeriod, std::nullopt, kNone},
                      // An exponent stays a number of the same value.
                      CleanCase{"Exponent", u"-3.5e3"_s, kPeriod, u"-3.5e3"_s, u'.', -3500},
                      CleanCase{"ExponentWithSign", u"2.5E-2"_s, kPeriod, u"2.5E-2"_s, u'.', 0.025},
                      CleanCase{"ExponentAfterUnit", u"4e2 kg"_s, kPeriod, u"4e2"_s, kNone, 400},
                      CleanCase{"LetterEIsNoExponent", u"5 EUR"_s, kPeriod, u"5"_s, kNone, 5},
                      CleanCase{"ExponentOutOfRange", u"1e999"_s, kPeriod, std::nullopt, kNone},
                      // An accountant's brackets are a minus.
                      CleanCase{"Brackets", u"(100)"_s, kPeriod, u"-100"_s, kNone, -100},
                      CleanCase{"BracketsAroundCurrency", u"($1,234.50)"_s, kPeriod, u"-1,234.50"_s, u'.', -1234.5},
                      CleanCase{"BracketsAroundASign", u"(-5)"_s, kPeriod, std::nullopt, kNone},
                      CleanCase{"BracketsBesideTheNumber", u"100 (est)"_s, kPeriod, u"100"_s, kNone, 100},
                      // What would join two numbers into one leaves no number.
                      CleanCase{"Fraction", u"1/2"_s, kPeriod, std::nullopt, kNone},
                      CleanCase{"Date", u"01/05/2020"_s, kPeriod, std::nullopt, kNone},
                      CleanCase{"Range", u"10 to 20"_s, kPeriod, std::nullopt, kNone},
                      CleanCase{"BlankGroups", u"1 234 567"_s, kPeriod, u"1234567"_s, kNone, 1234567},
                      CleanCase{"ApostropheGroups", u"1'234"_s, kPeriod, u"1234"_s, kNone, 1234},
                      CleanCase{"TooLong", QString(GridNumberText::kMaxLength + 1, u'1'), kPeriod, std::nullopt, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// Plain decimals of every length read to the correctly rounded double, bit for bit, on the short
// way and on the long one alike.
TEST(NumberValueTest, PlainDecimalsReadCorrectlyRounded) {
    QRandomGenerator random(5);
    const auto digits = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += char('0' + random.bounded(10));
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string text = random.bounded(3) == 0 ? "-" : "";
        text += digits(random.bounded(1, 21));
        if (random.bounded(2) == 0) {
            text += '.';
            text += digits(random.bounded(1, 26));
        }
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const auto value = GridNumberText::numberValue(QString::fromStdString(text), kPeriod);
        ASSERT_TRUE(value.has_value()) << text;
        ASSERT_EQ(std::bit_cast<uint64_t>(*value), std::bit_cast<uint64_t>(expected)) << text;
    }
    EXPECT_TRUE(std::signbit(*GridNumberText::numberValue(u"-0"_s, kPeriod)));
    EXPECT_EQ(*GridNumberText::numberValue(u"+9007199254740993"_s, kPeriod), 9007199254740992.0);
}

TEST(RecordSeparatorsTest, WritesAllFourInOrder) {
    vb::AttributeDictionary element;
    element.set(u"decimalseparator"_s, u"x"_s);
    GridNumberText::recordSeparators(element, u',');
    EXPECT_EQ(element.value(u"indecimalseparator"_s), u","_s);
    EXPECT_EQ(element.value(u"inthousandseparator"_s), u"."_s);
    EXPECT_EQ(element.value(u"decimalseparator"_s), u","_s);
    EXPECT_EQ(element.value(u"thousandseparator"_s), u"."_s);
}

struct SortCase {
    const char* name;
    QStringList keys;
    bool ascending;
    QStringList sorted;
};

QStringList sortedTexts(const QStringList& texts, bool ascending) {
    const std::vector<QString> keys(texts.begin(), texts.end());
    QStringList sorted;
    for (const int i : GridSort::sortOrder(keys, ascending, kPeriod))
        sorted.append(keys[std::size_t(i)]);
    return sorted;
}

class SortOrderTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortOrderTest, OrdersTheKeys) {
    const SortCase& c = GetParam();
    EXPECT_EQ(sortedTexts(c.keys, c.ascending), c.sorted);
}

INSTANTIATE_TEST_SUITE_P(
    Sort, SortOrderTest,
    ::testing::Values(
        SortCase{"NumbersAsNumbers", {u"10"_s, u"9"_s, u"100"_s}, true, {u"9"_s, u"10"_s, u"100"_s}},
        SortCase{"BlanksFirstAscending", {u""_s, u"5"_s, u""_s, u"3"_s}, true, {u""_s, u""_s, u"3"_s, u"5"_s}},
        SortCase{"BlanksLastDescending", {u"3"_s, u""_s, u"5"_s}, false, {u"5"_s, u"3"_s, u""_s}},
        SortCase{"TextsByCodeUnit", {u"b"_s, u"B"_s, u"a"_s}, true, {u"B"_s, u"a"_s, u"b"_s}},
        SortCase{"TextsDescending", {u"b"_s, u"B"_s, u"a"_s}, false, {u"b"_s, u"a"_s, u"B"_s}},
        SortCase{"TextBeforeLongerText", {u"ab"_s, u"a"_s, u"abc"_s, u"a b"_s}, true,
                 {u"a"_s, u"a b"_s, u"ab"_s, u"abc"_s}},
        SortCase{"TextsSharingALongBeginning",
                 {u"Category 100"_s, u"Category 99"_s, u"Category 1000"_s, u"Category 10"_s}, true,
                 {u"Category 10"_s, u"Category 100"_s, u"Category 1000"_s, u"Category 99"_s}},
        SortCase{"GroupedAndSpacedNumbers", {u" 1,000 "_s, u"20"_s, u"-3"_s}, true, {u"-3"_s, u"20"_s, u" 1,000 "_s}},
        SortCase{"NegativeNumbersAndZeros", {u"0"_s, u"-0.5"_s, u"-10"_s, u"-0"_s, u"2e3"_s}, true,
                 {u"-10"_s, u"-0.5"_s, u"0"_s, u"-0"_s, u"2e3"_s}},
        SortCase{"BlankKeyOfSpacesIsNoNumber", {u"  "_s, u"1"_s, u""_s}, true, {u""_s, u"  "_s, u"1"_s}},
        // A column of numbers and words: numbers first by value, then words as texts; blanks
        // before both ascending, after both descending.
        SortCase{"WordAmongNumbers", {u"10"_s, u"12 kg"_s, u"2"_s}, true, {u"2"_s, u"10"_s, u"12 kg"_s}},
        SortCase{"WordsSortAfterNumbersWhateverTheirText", {u"10"_s, u"5a"_s, u"9"_s, u"!"_s}, true,
                 {u"9"_s, u"10"_s, u"!"_s, u"5a"_s}},
        SortCase{"MixedDescending", {u"10"_s, u"5a"_s, u""_s, u"9"_s, u"b"_s}, false,
                 {u"b"_s, u"5a"_s, u"10"_s, u"9"_s, u""_s}},
        SortCase{"MixedWithBlanks", {u"x"_s, u" "_s, u"3"_s, u""_s, u"1"_s}, true,
                 {u""_s, u" "_s, u"1"_s, u"3"_s, u"x"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SortOrderTest, EqualKeysKeepTheirOrderBothWays) {
    const std::vector<QString> keys{u"2"_s, u"1"_s, u"2.0"_s, u"x"_s, u"1"_s, u"x"_s};
    EXPECT_EQ(GridSort::sortOrder(keys, true, kPeriod), (std::vector<int>{1, 4, 0, 2, 3, 5}));
    EXPECT_EQ(GridSort::sortOrder(keys, false, kPeriod), (std::vector<int>{3, 5, 0, 2, 1, 4}));
}

// The grid's specified sort, pass by pass: exchange neighbours until a pass exchanges nothing.
// It has an order of its own only where numbers and words do not meet.
std::vector<int> exchangePasses(const std::vector<QString>& texts, bool ascending) {
    std::vector<GridSort::Key> keys;
    for (const QString& text : texts)
        keys.push_back(GridSort::readKey(text, kPeriod));
    using Kind = GridSort::Key::Kind;
    const auto exchange = [&](int current, int next) {
        const GridSort::Key& a = keys[std::size_t(current)];
        const GridSort::Key& b = keys[std::size_t(next)];
        if (a.kind == Kind::Number && b.kind == Kind::Number)
            return ascending ? a.value > b.value : b.value > a.value;
        if (a.kind == Kind::Number && b.kind == Kind::Blank)
            return ascending;
        const QString& x = texts[std::size_t(current)];
        const QString& y = texts[std::size_t(next)];
        return ascending ? x > y : x < y;
    };
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            if (exchange(order[i], order[i + 1])) {
                std::swap(order[i], order[i + 1]);
                exchanged = true;
            }
        }
    }
    return order;
}

// The total order written out as a comparison: blanks, numbers, words ascending (blanks and words
// one group of texts where no number is), the reverse descending, stable.
std::vector<int> totalOrder(const std::vector<QString>& texts, bool ascending) {
    std::vector<GridSort::Key> keys;
    bool hasNumber = false;
    for (const QString& text : texts) {
        keys.push_back(GridSort::readKey(text, kPeriod));
        hasNumber = hasNumber || keys.back().kind == GridSort::Key::Kind::Number;
    }
    const auto rank = [&](int i) {
        switch (keys[std::size_t(i)].kind) {
        case GridSort::Key::Kind::Blank:
            return 0;
        case GridSort::Key::Kind::Number:
            return 1;
        case GridSort::Key::Kind::Word:
            return hasNumber ? 2 : 0;
        }
        return 0;
    };
    const auto less = [&](int a, int b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        if (rank(a) == 1)
            return keys[std::size_t(a)].value < keys[std::size_t(b)].value;
        return texts[std::size_t(a)] < texts[std::size_t(b)];
    };
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ascending ? less(a, b) : less(b, a); });
    return order;
}

// Many random key sets drawn from numbers, words, blanks and number-like words: the order is the
// total order always, and the passes' own order wherever numbers and words do not meet.
TEST(SortOrderTest, EqualsTheTotalOrderAndThePassesOnRandomKeys) {
    const QStringList pool{u""_s,    u" "_s,  u"1"_s,  u"2"_s,  u"10"_s, u"9"_s,  u"-1"_s, u"1.5"_s, u"1,000"_s,
                           u"a"_s,   u"B"_s,  u"b"_s,  u"5a"_s, u"10x"_s, u"x"_s, u"2.0"_s, u" 3 "_s, u"-0"_s,
                           u"\t"_s, u"\u00e9"_s, u"ab"_s, u"abcdefghij"_s, u"abcdefghik"_s, u"abcdefgh"_s};
    QRandomGenerator random(1234);
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<QString> texts;
        const int size = random.bounded(1, round < 2500 ? 9 : 400);
        for (int i = 0; i < size; ++i)
            texts.push_back(pool[random.bounded(int(pool.size()))]);
        bool numbers = false;
        bool words = false;
        for (const QString& text : texts) {
            const auto kind = GridSort::readKey(text, kPeriod).kind;
            numbers = numbers || kind == GridSort::Key::Kind::Number;
            words = words || kind == GridSort::Key::Kind::Word;
        }
        for (const bool ascending : {true, false}) {
            const std::vector<int> order = GridSort::sortOrder(texts, ascending, kPeriod);
            ASSERT_EQ(order, totalOrder(texts, ascending)) << "round " << round << (ascending ? " asc" : " desc");
            if (!(numbers && words) && size < 60) {
                ASSERT_EQ(order, exchangePasses(texts, ascending)) << "round " << round;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 1000); // the passes were met often enough to mean something
}

// A large mixed column, the case that once ran the passes: the total order, numbers by value.
TEST(SortOrderTest, LargeMixedColumnInTheTotalOrder) {
    std::vector<QString> texts;
    QRandomGenerator random(99);
    for (int i = 0; i < 50000; ++i)
        texts.push_back(i % 1000 == 7 ? u"%1 kg"_s.arg(random.bounded(100)) : QString::number(random.bounded(100000)));
    for (const bool ascending : {true, false})
        EXPECT_EQ(GridSort::sortOrder(texts, ascending, kPeriod), totalOrder(texts, ascending));
}

// A column long enough to be read in stretches side by side: every kind's keys, equal ones
// among them, run across the stretches' edges and still come out in the total order.
TEST(SortOrderTest, AColumnReadInStretchesKeepsTheTotalOrder) {
    std::vector<QString> texts;
    QRandomGenerator random(7);
    for (int i = 0; i < 4 * 65536 + 37; ++i) {
        const int pick = int(random.bounded(100));
        texts.push_back(pick < 3 ? (pick == 0 ? u""_s : u"  "_s)
                        : pick < 10 ? u"w%1"_s.arg(random.bounded(50))
                                    : QString::number(random.bounded(1000)) + u".5"_s);
    }
    for (const bool ascending : {true, false})
        EXPECT_EQ(GridSort::sortOrder(texts, ascending, kPeriod), totalOrder(texts, ascending));
}

class GridSortTest : public CommandTest {};

TEST_F(GridSortTest, RowsMoveTextsAndAttributesOnly) {
    fill(3, 3);
    grid.setData(1, 3, u"30"_s);
    grid.setData(2, 3, u"10"_s);
    grid.setData(3, 3, u"20"_s);
    grid.setSetAttributeAt(2, 1, u"color=00FF00\r\n"_s);
    grid.setSetAttributeAt(2, 3, u"alpha=50\r\n"_s);
    grid.setCellColor(1, 2, 255);
    grid.setVLineExistsAt(1, 1, true);
    grid.setSelectedRow(0);
    grid.setSelectedCol(3);

    commands.mnuAscSort_Click();

    EXPECT_EQ(row(1), (QStringList{u"L2"_s, u"2.2"_s, u"10"_s}));
    EXPECT_EQ(row(2), (QStringList{u"L3"_s, u"3.2"_s, u"20"_s}));
    EXPECT_EQ(row(3), (QStringList{u"L1"_s, u"1.2"_s, u"30"_s}));
    EXPECT_EQ(grid.SetAttributeAt(1, 1), u"color=00FF00\r\n"_s);
    EXPECT_EQ(grid.SetAttributeAt(1, 3), u"alpha=50\r\n"_s);
    // Colours and lines stay with the row positions; the header row stays.
    EXPECT_EQ(grid.CellColor(1, 2), 255);
    EXPECT_TRUE(grid.VLineExistsAt(1, 1));
    EXPECT_EQ(grid.Data(0, 3), u"S3"_s);
    EXPECT_TRUE(commands.bSorted());
    EXPECT_EQ(commands.SortCol(), 3);
    EXPECT_EQ(commands.SortImageIndex(), 1);

    commands.mnuDesSort_Click();
    EXPECT_EQ(column(3).mid(1), (QStringList{u"30"_s, u"20"_s, u"10"_s}));
    EXPECT_EQ(commands.SortImageIndex(), 2);
    EXPECT_FALSE(grid.bDataChanged());
}

// Rows moved in place along the permutation's cycles: many cycles, short and long, with repeated
// keys, each row's texts and attributes arriving whole.
TEST_F(GridSortTest, ManyRowsArriveWholeInTheStableOrder) {
    constexpr int kRows = 200;
    fill(kRows, 4);
    QRandomGenerator random(77);
    std::vector<std::pair<int, QStringList>> expected;
    for (int r = 1; r <= kRows; ++r) {
        const int key = random.bounded(60);
        grid.setData(r, 3, QString::number(key));
        grid.setSetAttributeAt(r, 4, u"row=%1\r\n"_s.arg(r));
        expected.emplace_back(key, row(r) << grid.SetAttributeAt(r, 4));
    }
    grid.setSelectedRow(0);
    grid.setSelectedCol(3);
    for (const bool ascending : {true, false}) {
        auto order = expected;
        std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
            return ascending ? a.first < b.first : a.first > b.first;
        });
        ascending ? commands.mnuAscSort_Click() : commands.mnuDesSort_Click();
        for (int r = 1; r <= kRows; ++r)
            ASSERT_EQ(row(r) << grid.SetAttributeAt(r, 4), order[std::size_t(r - 1)].second)
                << "row " << r << (ascending ? " ascending" : " descending");
        // The next sort starts from this order.
        expected = order;
    }
}

// One "12 kg" among numbers: the rows follow the numbers by value, the word's row comes last.
TEST_F(GridSortTest, MixedColumnSortsNumbersThenWords) {
    fill(4, 2);
    const QStringList keys{u"100"_s, u"12 kg"_s, u"9"_s, u"20"_s};
    for (int r = 1; r <= 4; ++r)
        grid.setData(r, 2, keys[r - 1]);
    grid.setSelectedRow(0);
    grid.setSelectedCol(2);
    commands.mnuAscSort_Click();
    EXPECT_EQ(column(1).mid(1), (QStringList{u"L3"_s, u"L4"_s, u"L1"_s, u"L2"_s}));
    EXPECT_EQ(column(2).mid(1), (QStringList{u"9"_s, u"20"_s, u"100"_s, u"12 kg"_s}));
    commands.mnuDesSort_Click();
    EXPECT_EQ(column(2).mid(1), (QStringList{u"12 kg"_s, u"100"_s, u"20"_s, u"9"_s}));
}

TEST_F(GridSortTest, OneRowMovesNothingButShowsTheMark) {
    fill(1, 2);
    grid.setSelectedRow(0);
    grid.setSelectedCol(2);
    commands.mnuAscSort_Click();
    EXPECT_EQ(row(1), (QStringList{u"L1"_s, u"1.2"_s}));
    EXPECT_TRUE(commands.bSorted());
    EXPECT_EQ(commands.sortMarkLeft(1), 70 + 70 + 70 - 9);
}

TEST_F(GridSortTest, MarkFollowsScrollingAndWidths) {
    fill(2, 4);
    grid.setFldWidth(0, 2, 100);
    grid.setSelectedRow(0);
    grid.setSelectedCol(3);
    commands.mnuAscSort_Click();
    EXPECT_EQ(commands.sortMarkLeft(1), 70 + 70 + 100 + 70 - 9);
    EXPECT_EQ(commands.sortMarkLeft(3), 70 + 70 - 9);
    EXPECT_EQ(commands.sortMarkLeft(4), -1);  // scrolled out to the left
}

} // namespace
