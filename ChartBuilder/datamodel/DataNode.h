#pragma once
// The node of the data-XML generator's tree: an ordered map from a text key to either a text or a
// child node. Keys compare exactly, keep their insertion order, and replacing a value keeps its
// place. Reading a missing key through getOrCreate() leaves an empty child node behind, as the
// generator's readers expect; find() and hasKey() never insert.
//
// The generator files thousands of points under the keys "0", "1", "2" ... in that order, so a
// node whose keys are exactly its positions in decimal ("dense") answers numeric look-ups by
// position and stores no key texts; any other key turns it into a map with a hash index once it
// holds more than a few entries. Small nodes (a point's value and parameters) search linearly.
//
// Most points hold nothing but their value: setChildValue() keeps such a child as that text in its
// parent's entry, and the child's node is made only when someone reaches for it (find, getOrCreate,
// valueAt, ...), so every reader sees the same tree. childValueAt() reads it without the node.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <memory>

class DataNode;
using DataNodePtr = std::shared_ptr<DataNode>;

/// The value under a key: a child node when `node` is set, otherwise the text.
struct NodeValue {
    QString text;
    DataNodePtr node;

    NodeValue() = default;
    NodeValue(const QString& t) : text(t) {}
    NodeValue(DataNodePtr n) : node(std::move(n)) {}
    bool isNode() const { return node != nullptr; }
};

/// One entry of a node; the key is null while its node is dense (the key is then the position).
struct DataNodeEntry {
    QString key;
    NodeValue value;
    /// The entry stands for a child node that holds only its "value": `value.text` is that text.
    bool valueOnly = false;
};
// QString and std::shared_ptr move by memcpy, so the entries may too.
Q_DECLARE_TYPEINFO(NodeValue, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(DataNodeEntry, Q_RELOCATABLE_TYPE);

class DataNode final {
public:
    DataNode() = default;
    DataNode(const DataNode&) = delete;
    DataNode& operator=(const DataNode&) = delete;

    static DataNodePtr create() { return std::make_shared<DataNode>(); }

    qsizetype count() const { return qsizetype(m_entries.size()); }
    /// True while every key is its own position in decimal ("0", "1", ...).
    bool isDense() const { return m_dense; }
    bool isEmpty() const { return m_entries.empty(); }
    /// Room for `n` entries, so that a node filled to a known size moves its entries once.
    void reserve(qsizetype n) { m_entries.reserve(n); }

    bool hasKey(const QString& key) const { return indexOf(key) >= 0; }
    /// The value under the key, or nullptr; never inserts.
    const NodeValue* find(const QString& key) const;
    /// The text under the key; "" when absent or when the key holds a node.
    QString textOf(const QString& key) const;

    /// The value under the key; a missing key first gets a new empty child node, added last.
    NodeValue& getOrCreate(const QString& key);
    NodeValue& getOrCreate(int number);
    /// The child node under the key, created empty when missing; nullptr when the key holds a text.
    DataNodePtr child(const QString& key);
    DataNodePtr child(int number);
    /// As child(), for walks that hold the parent: no reference count is taken.
    DataNode* childNode(int number) { return getOrCreate(number).node.get(); }
    DataNode* childNode(const QString& key) { return getOrCreate(key).node.get(); }

    /// Replaces the value of an existing key in its place, or adds the key last.
    void set(const QString& key, NodeValue value);
    /// As childNode(number)->set("value", text) (nothing when the key holds a text), without a node
    /// of its own for a new child or one that still holds only its value.
    void setChildValue(int number, const QString& text);
    /// The "value" of the child at the position while it holds only that (see setChildValue()),
    /// read without making its node; nullptr otherwise.
    const QString* childValueAt(qsizetype i) const {
        const Entry& e = m_entries[i];
        return e.valueOnly ? &e.value.text : nullptr;
    }
    void setText(const QString& key, const QString& text) { set(key, NodeValue(text)); }

    /// Entry access by position, in insertion order.
    QString keyAt(qsizetype i) const;
    /// True when the key at the position is `key`.
    bool keyAtIs(qsizetype i, QStringView key) const;
    const NodeValue& valueAt(qsizetype i) const { return entryValue(i); }
    /// The child node at the position as it stands: nullptr for a text, and for a child that still
    /// holds only its value (no node is made for the asking).
    const DataNode* nodeAt(qsizetype i) const {
        const Entry& e = m_entries[i];
        return e.valueOnly ? nullptr : e.value.node.get();
    }
    QStringList keys() const;

private:
    using Entry = DataNodeEntry;
    static constexpr qsizetype kLinearLimit = 8;

    qsizetype indexOf(const QString& key) const;
    /// The value at the position, a value-only child made a node first.
    NodeValue& entryValue(qsizetype i) const;
    qsizetype append(const QString& key, NodeValue value);
    void leaveDense();

    // Most nodes are points holding just their value: one entry lives inside the node.
    // Mutable: a value-only child becomes a node when a const reader reaches for it.
    mutable QVarLengthArray<Entry, 1> m_entries;
    bool m_dense = true;
    std::unique_ptr<QHash<QString, qsizetype>> m_index;
};
