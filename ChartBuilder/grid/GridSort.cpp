#include "GridSort.h"

#include "GridNumberText.h"
#include "platform/chartdoc/ChartValues.h"
#include "platform/vb/Stretches.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace GridSort {

Key readKey(QStringView text, const KeyReading& reading) {
    Key key;
    qsizetype first = 0;
    while (first < text.size() && text[first] == u' ')
        ++first;
    if (first == text.size()) {
        key.kind = Key::Kind::Blank;
    } else if (const auto number = reading.chartValues ? ChartValues::read(text.sliced(first), reading.format)
                                                       : GridNumberText::numberValue(text.sliced(first), reading.format)) {
        key.kind = Key::Kind::Number;
        key.value = *number;
    }
    return key;
}

namespace {

// How far ahead of the key being read its text is requested: the texts lie anywhere on the heap.
constexpr std::size_t kReadAhead = 16;

// ---- numbers: a radix sort on the bits of the values --------------------------------------------

struct NumberRecord {
    uint64_t key;
    uint32_t index;
};

// The bits of `value` as an unsigned number that orders as the values do (no value is NaN: the
// number reader takes digits only). -0 and 0 are equal numbers, so they get the same key.
uint64_t orderedBits(double value) {
    if (value == 0)
        value = 0;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr uint64_t kSign = uint64_t(1) << 63;
    return (bits & kSign) ? ~bits : bits | kSign;
}

// Stable, by key: least significant digit first. A digit that every key shares moves nothing and
// is passed over, which skips most passes for values of few significant bits.
void radixSort(std::vector<NumberRecord>& records) {
    const std::size_t n = records.size();
    if (n < 256) {
        std::stable_sort(records.begin(), records.end(),
                         [](const NumberRecord& a, const NumberRecord& b) { return a.key < b.key; });
        return;
    }
    constexpr int kBits = 11;
    constexpr int kPasses = (64 + kBits - 1) / kBits;
    constexpr std::size_t kBuckets = std::size_t(1) << kBits;
    constexpr uint64_t kMask = kBuckets - 1;
    std::vector<uint32_t> counts(kPasses * kBuckets, 0);
    for (const NumberRecord& r : records)
        for (int p = 0; p < kPasses; ++p)
            ++counts[std::size_t(p) * kBuckets + ((r.key >> (p * kBits)) & kMask)];

    std::vector<NumberRecord> buffer(n);
    NumberRecord* from = records.data();
    NumberRecord* to = buffer.data();
    for (int p = 0; p < kPasses; ++p) {
        uint32_t* const count = counts.data() + std::size_t(p) * kBuckets;
        const int shift = p * kBits;
        if (count[(from[0].key >> shift) & kMask] == n)
            continue;
        uint32_t sum = 0;
        for (std::size_t b = 0; b < kBuckets; ++b)
            sum += std::exchange(count[b], sum);
        for (std::size_t i = 0; i < n; ++i)
            to[count[(from[i].key >> shift) & kMask]++] = from[i];
        std::swap(from, to);
    }
    if (from != records.data())
        std::copy(from, from + n, records.data());
}

// ---- texts: a comparison sort on their first units after what they all share --------------------

struct TextRecord {
    uint64_t high;
    uint64_t low;
    uint32_t index;
};

// Four UTF-16 units of `text` from `at`, first unit highest, units past the end as 0: two texts
// whose packed units differ order as the texts do.
uint64_t packedUnits(QStringView text, qsizetype at) {
    uint64_t packed = 0;
    for (qsizetype k = at; k < at + 4; ++k)
        packed = (packed << 16) | (k < text.size() ? text[k].unicode() : 0u);
    return packed;
}

// The length of the beginning that every text of the group shares.
qsizetype sharedBeginning(const TextColumn& keys, const std::vector<uint32_t>& group) {
    if (group.empty())
        return 0;
    const QStringView first(keys[group.front()]);
    qsizetype shared = first.size();
    for (const uint32_t index : group) {
        const QStringView text(keys[index]);
        const qsizetype most = std::min(shared, text.size());
        qsizetype i = 0;
        while (i < most && text[i] == first[i])
            ++i;
        shared = i;
        if (shared == 0)
            break;
    }
    return shared;
}

// Stable, by UTF-16 code units. Most pairs differ within the eight units after the shared
// beginning, which the records carry; only ties there read the texts again.
void sortTexts(const TextColumn& keys, std::vector<uint32_t>& group, bool ascending) {
    if (group.size() < 2)
        return;
    const qsizetype shared = sharedBeginning(keys, group);
    std::vector<TextRecord> records(group.size());
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (i + kReadAhead < group.size())
            __builtin_prefetch(keys[group[i + kReadAhead]].constData());
        const QStringView text = keys[group[i]];
        records[i] = {packedUnits(text, shared), packedUnits(text, shared + 4), group[i]};
    }
    const auto less = [&](const TextRecord& a, const TextRecord& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        return QStringView(keys[a.index]).sliced(shared) < QStringView(keys[b.index]).sliced(shared);
    };
    if (ascending)
        std::stable_sort(records.begin(), records.end(), less);
    else
        std::stable_sort(records.begin(), records.end(),
                         [&](const TextRecord& a, const TextRecord& b) { return less(b, a); });
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i] = records[i].index;
}

// ---- reading the keys ------------------------------------------------------------------------

// The keys of a stretch of the column by kind, each group in the keys' order.
struct KeyGroups {
    std::vector<NumberRecord> numbers;
    std::vector<uint32_t> blanks;
    std::vector<uint32_t> words;
};

void readKeys(const TextColumn& keys, std::size_t begin, std::size_t end, bool ascending,
              const KeyReading& reading, KeyGroups& groups) {
    groups.numbers.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        // Two steps ahead: the cell that holds a key's text, then, once it is near, the text.
        if (i + 2 * kReadAhead < end)
            __builtin_prefetch(&keys[i + 2 * kReadAhead]);
        if (i + kReadAhead < end)
            __builtin_prefetch(keys[i + kReadAhead].constData());
        const Key key = readKey(keys[i], reading);
        const auto index = uint32_t(i);
        switch (key.kind) {
        case Key::Kind::Number:
            // Descending takes the keys' complement: the order reverses, equal keys stay equal.
            groups.numbers.push_back({ascending ? orderedBits(key.value) : ~orderedBits(key.value), index});
            break;
        case Key::Kind::Blank:
            groups.blanks.push_back(index);
            break;
        case Key::Kind::Word:
            groups.words.push_back(index);
            break;
        }
    }
}

KeyGroups readAllKeys(const TextColumn& keys, bool ascending, const KeyReading& reading) {
    // The texts lie anywhere on the heap, so reading them is mostly waiting for memory; a long
    // column is read in stretches side by side.
    const std::size_t n = keys.size();
    const std::size_t count = Stretches::countFor(n);
    std::vector<KeyGroups> parts(count);
    Stretches::run(count, [&](std::size_t part) {
        readKeys(keys, Stretches::firstOf(part, n, count), Stretches::firstOf(part + 1, n, count), ascending, reading,
                 parts[part]);
    });
    // The stretches one after another: every group stays in the keys' order.
    KeyGroups all = std::move(parts[0]);
    for (std::size_t part = 1; part < count; ++part) {
        all.numbers.insert(all.numbers.end(), parts[part].numbers.begin(), parts[part].numbers.end());
        all.blanks.insert(all.blanks.end(), parts[part].blanks.begin(), parts[part].blanks.end());
        all.words.insert(all.words.end(), parts[part].words.begin(), parts[part].words.end());
    }
    return all;
}

} // namespace

std::vector<int> sortOrder(const TextColumn& keys, bool ascending, const KeyReading& reading) {
    const std::size_t n = keys.size();
    auto [numbers, blanks, words] = readAllKeys(keys, ascending, reading);

    std::vector<int> order;
    order.reserve(n);
    const auto append = [&](const std::vector<uint32_t>& group) {
        order.insert(order.end(), group.begin(), group.end());
    };
    if (numbers.empty()) {
        // Texts alone: blanks and words are one group, in the keys' order.
        std::vector<uint32_t> texts(n);
        for (std::size_t i = 0; i < n; ++i)
            texts[i] = uint32_t(i);
        sortTexts(keys, texts, ascending);
        append(texts);
        return order;
    }
    radixSort(numbers);
    sortTexts(keys, blanks, ascending);
    sortTexts(keys, words, ascending);
    append(ascending ? blanks : words);
    for (const NumberRecord& r : numbers)
        order.push_back(int(r.index));
    append(ascending ? words : blanks);
    return order;
}

std::vector<int> sortOrder(const std::vector<QString>& keys, bool ascending, const KeyReading& reading) {
    return sortOrder(TextColumn{keys.data(), sizeof(QString), keys.size()}, ascending, reading);
}

} // namespace GridSort
