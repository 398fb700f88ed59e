#include "GridSort.h"

#include "GridNumberText.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace GridSort {

Key readKey(const QString& text, const vb::NumberFormat& format) {
    Key key;
    key.text = text;
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; })) {
        key.kind = Key::Kind::Blank;
    } else if (const auto number = GridNumberText::numberValue(text, format)) {
        key.kind = Key::Kind::Number;
        key.value = *number;
    }
    return key;
}

bool exchange(const Key& current, const Key& next, bool ascending) {
    if (current.kind == Key::Kind::Number) {
        if (next.kind == Key::Kind::Number)
            return ascending ? current.value > next.value : next.value > current.value;
        if (next.kind == Key::Kind::Blank)
            return ascending;
    }
    return ascending ? current.text > next.text : current.text < next.text;
}

std::vector<int> exchangeSortOrder(const std::vector<Key>& keys, bool ascending) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            if (exchange(keys[std::size_t(order[i])], keys[std::size_t(order[i + 1])], ascending)) {
                std::swap(order[i], order[i + 1]);
                exchanged = true;
            }
        }
    }
    return order;
}

namespace {

// With numbers and words together, numbers compare as numbers among themselves and as texts with
// the words. The keys are consistently ordered when the numbers, taken in numeric order, fall in
// ascending text places among the blanks and words (equal numbers in the same place), and after
// every blank. Then the pair rule is a strict weak order and any stable sort gives the passes' result.
bool numbersAgreeWithWords(const std::vector<Key>& keys) {
    std::vector<int> numbers;
    std::vector<int> others;
    for (int i = 0; i < int(keys.size()); ++i)
        (keys[std::size_t(i)].kind == Key::Kind::Number ? numbers : others).push_back(i);
    std::stable_sort(numbers.begin(), numbers.end(),
                     [&](int a, int b) { return keys[std::size_t(a)].value < keys[std::size_t(b)].value; });
    std::stable_sort(others.begin(), others.end(),
                     [&](int a, int b) { return keys[std::size_t(a)].text < keys[std::size_t(b)].text; });
    std::ptrdiff_t lastBlank = -1;
    for (std::size_t i = 0; i < others.size(); ++i)
        if (keys[std::size_t(others[i])].kind == Key::Kind::Blank)
            lastBlank = std::ptrdiff_t(i);

    std::ptrdiff_t previousPlace = -1;
    double previousValue = 0;
    for (const int n : numbers) {
        const Key& key = keys[std::size_t(n)];
        const auto place = std::lower_bound(others.begin(), others.end(), key.text,
                                            [&](int other, const QString& text) {
                                                return keys[std::size_t(other)].text < text;
                                            })
                           - others.begin();
        if (place <= lastBlank)
            return false;
        if (previousPlace >= 0 && (place < previousPlace || (key.value == previousValue && place != previousPlace)))
            return false;
        previousPlace = place;
        previousValue = key.value;
    }
    return true;
}

} // namespace

std::vector<int> sortOrder(const std::vector<QString>& texts, bool ascending, const vb::NumberFormat& format) {
    std::vector<Key> keys;
    keys.reserve(texts.size());
    bool hasNumber = false;
    bool hasWord = false;
    for (const QString& text : texts) {
        keys.push_back(readKey(text, format));
        hasNumber = hasNumber || keys.back().kind == Key::Kind::Number;
        hasWord = hasWord || keys.back().kind == Key::Kind::Word;
    }
    // Numbers whose order disagrees with the words' text order have no consistent order: only the
    // passes themselves say where they end.
    if (hasNumber && hasWord && !numbersAgreeWithWords(keys))
        return exchangeSortOrder(keys, ascending);

    std::vector<int> order(keys.size());
    if (!hasWord && std::all_of(keys.begin(), keys.end(), [](const Key& k) { return k.kind == Key::Kind::Number; })) {
        // Numbers alone: their values decide, and equal values keep their order. With the index as
        // the second key every pair differs, so the faster unstable sort gives the stable order;
        // a value that is not a number orders nothing, and there only the stable sort is safe.
        std::vector<std::pair<double, int>> values(keys.size());
        bool comparable = true;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            values[i] = {keys[i].value, int(i)};
            comparable = comparable && !std::isnan(keys[i].value);
        }
        const auto before = [ascending](const std::pair<double, int>& a, const std::pair<double, int>& b) {
            if (a.first != b.first)
                return ascending ? a.first < b.first : a.first > b.first;
            return a.second < b.second;
        };
        if (comparable)
            std::sort(values.begin(), values.end(), before);
        else
            std::stable_sort(values.begin(), values.end(), [ascending](const auto& a, const auto& b) {
                return ascending ? a.first < b.first : a.first > b.first;
            });
        for (std::size_t i = 0; i < values.size(); ++i)
            order[i] = values[i].second;
        return order;
    }
    std::iota(order.begin(), order.end(), 0);
    // a goes before b when the passes would exchange b standing before a.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return exchange(keys[std::size_t(b)], keys[std::size_t(a)], ascending);
    });
    return order;
}

} // namespace GridSort
