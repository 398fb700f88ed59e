#pragma once
// The one ordered map of the system (the old scripting dictionary): entries keep the order in
// which their keys were first added, setting an existing key keeps its place, removing and adding
// again appends. Reads never insert. Look-ups, sets and removes are O(1) on average.

#include <QHash>
#include <QList>
#include <QString>
#include <list>
#include <memory>
#include <optional>
#include <utility>

namespace vb {

enum class CompareMode {
    Binary, ///< keys match exactly, case included
    Text    ///< keys match ignoring case; each key keeps the spelling it was first stored with
};

namespace detail {
template <typename K> struct KeyNormaliser {
    static K normalise(const K& key, CompareMode) { return key; }
};
template <> struct KeyNormaliser<QString> {
    static QString normalise(const QString& key, CompareMode mode) {
        return mode == CompareMode::Text ? key.toCaseFolded() : key;
    }
};
} // namespace detail

template <typename K, typename V> class OrderedDict {
public:
    using Entry = std::pair<K, V>;

    explicit OrderedDict(CompareMode mode = CompareMode::Binary) : m_mode(mode) {}
    OrderedDict(const OrderedDict& other) : m_mode(other.m_mode) { copyFrom(other); }
    OrderedDict& operator=(const OrderedDict& other) {
        if (this != &other) {
            clear();
            m_mode = other.m_mode;
            copyFrom(other);
        }
        return *this;
    }
    OrderedDict(OrderedDict&&) noexcept = default;
    OrderedDict& operator=(OrderedDict&&) noexcept = default;

    CompareMode compareMode() const { return m_mode; }
    qsizetype count() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }

    bool contains(const K& key) const { return m_index.contains(norm(key)); }

    /// The value under `key`, or nullopt; never inserts.
    std::optional<V> get(const K& key) const {
        const auto it = m_index.constFind(norm(key));
        if (it == m_index.cend())
            return std::nullopt;
        return (*it)->second;
    }
    /// The value under `key`, or `fallback`.
    V value(const K& key, const V& fallback = V()) const {
        const auto v = get(key);
        return v ? *v : fallback;
    }
    /// The key as stored (its own spelling), or nullopt.
    std::optional<K> storedKey(const K& key) const {
        const auto it = m_index.constFind(norm(key));
        if (it == m_index.cend())
            return std::nullopt;
        return (*it)->first;
    }

    /// Sets the value; an existing key keeps its place (and its stored spelling), a new one goes last.
    void set(const K& key, const V& value) {
        const K n = norm(key);
        const auto it = m_index.find(n);
        if (it != m_index.end()) {
            (*it)->second = value;
            return;
        }
        m_entries.emplace_back(key, value);
        m_index.insert(n, std::prev(m_entries.end()));
    }
    /// Adds a new entry; false (and nothing changed) when the key exists.
    bool add(const K& key, const V& value) {
        if (contains(key))
            return false;
        set(key, value);
        return true;
    }
    /// The old inserting read: the value under `key`, adding `V()` last when absent.
    V& getOrCreate(const K& key) {
        const K n = norm(key);
        auto it = m_index.find(n);
        if (it == m_index.end()) {
            m_entries.emplace_back(key, V());
            it = m_index.insert(n, std::prev(m_entries.end()));
        }
        return (*it)->second;
    }
    /// Removes the entry when present; false when it was absent.
    bool remove(const K& key) {
        const auto it = m_index.find(norm(key));
        if (it == m_index.end())
            return false;
        m_entries.erase(*it);
        m_index.erase(it);
        return true;
    }
    void clear() {
        m_entries.clear();
        m_index.clear();
    }

    /// Snapshots in insertion order; safe to walk while the dictionary changes.
    QList<K> keys() const {
        QList<K> out;
        out.reserve(count());
        for (const auto& e : m_entries)
            out.append(e.first);
        return out;
    }
    QList<V> items() const {
        QList<V> out;
        out.reserve(count());
        for (const auto& e : m_entries)
            out.append(e.second);
        return out;
    }

    // Read-only iteration in insertion order.
    auto begin() const { return m_entries.cbegin(); }
    auto end() const { return m_entries.cend(); }

    /// Same entries in the same order, compared as stored.
    bool operator==(const OrderedDict& other) const { return m_mode == other.m_mode && m_entries == other.m_entries; }

private:
    K norm(const K& key) const { return detail::KeyNormaliser<K>::normalise(key, m_mode); }
    void copyFrom(const OrderedDict& other) {
        for (const auto& e : other.m_entries)
            set(e.first, e.second);
    }

    CompareMode m_mode;
    std::list<Entry> m_entries;
    QHash<K, typename std::list<Entry>::iterator> m_index;
};

/// Attribute names to values; shared where several owners hold "the very same" dictionary.
using AttributeDictionary = OrderedDict<QString, QString>;
using AttributeDictionaryPtr = std::shared_ptr<AttributeDictionary>;

inline AttributeDictionaryPtr makeAttributeDictionary(CompareMode mode = CompareMode::Binary) {
    return std::make_shared<AttributeDictionary>(mode);
}

} // namespace vb
