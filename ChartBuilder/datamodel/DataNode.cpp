/*
 * Keeps a node's entries in insertion order and finds them by position, by hash or by linear
 * search, depending on the keys and their number. Look-ups go through indexOf(), and additions
 * through append(), except where a dense node takes its next number directly. Readers that need a
 * child as a node get it from entryValue(), which turns a value-only entry into a real node.
 */
#include "DataNode.h"

namespace {

// The number a key spells in canonical decimal ("0", "12", never "012", "+1" or " 1"), or -1.
qsizetype canonicalNumber(QStringView key) {
    const qsizetype n = key.size();
    // The limit of 15 digits keeps the sum within a 64-bit integer; a longer number counts as an
    // ordinary text key.
    if (n == 0 || n > 15 || (n > 1 && key.at(0) == u'0'))
        return -1;
    qsizetype value = 0;
    for (const QChar c : key) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

const QString kValueKey = QStringLiteral("value");

} // namespace

qsizetype DataNode::indexOf(const QString& key) const {
    if (m_dense) {
        const qsizetype i = canonicalNumber(key);
        return i >= 0 && i < count() ? i : -1;
    }
    if (m_index)
        return m_index->value(key, -1);
    const QStringView wanted(key);
    for (qsizetype i = 0; i < count(); ++i) {
        const QString& k = m_entries[i].key;
        if (k.size() == wanted.size() && QStringView(k) == wanted)
            return i;
    }
    return -1;
}

// Changes the entry even for a const reader: the text moves into a new child under "value", so a
// pointer taken from childValueAt() no longer leads to that text.
NodeValue& DataNode::entryValue(qsizetype i) const {
    Entry& e = m_entries[i];
    if (e.valueOnly) {
        const DataNodePtr node = DataNode::create();
        node->set(kValueKey, NodeValue(std::move(e.value.text)));
        e.value = NodeValue(node);
        e.valueOnly = false;
    }
    return e.value;
}

const NodeValue* DataNode::find(const QString& key) const {
    const qsizetype i = indexOf(key);
    return i < 0 ? nullptr : &entryValue(i);
}

QString DataNode::textOf(const QString& key) const {
    const NodeValue* v = find(key);
    return v && !v->isNode() ? v->text : QString();
}

// Writes out the keys that positions stood for until now. It must run before an entry with another
// key is added, while each position still equals its key.
void DataNode::leaveDense() {
    m_dense = false;
    for (qsizetype i = 0; i < count(); ++i)
        m_entries[i].key = QString::number(i);
}

qsizetype DataNode::append(const QString& key, NodeValue value) {
    const qsizetype at = count();
    // In a dense node of 2 entries the key "2" keeps it dense; "5" or "02" first stores "0" and
    // "1" as texts.
    if (m_dense && canonicalNumber(key) != at)
        leaveDense();
    m_entries.append(Entry{m_dense ? QString() : key, std::move(value)});
    if (!m_dense) {
        if (m_index) {
            m_index->insert(key, at);
        } else if (count() > kLinearLimit) {
            // The ninth entry, or a large dense node's first other key, builds the index over all
            // entries, the new one included. Later additions must enter it too, since indexOf()
            // then asks nothing else.
            m_index = std::make_unique<QHash<QString, qsizetype>>();
            m_index->reserve(count() * 2);
            for (qsizetype i = 0; i < count(); ++i)
                m_index->insert(m_entries[i].key, i);
        }
    }
    return at;
}

// The reference points into the entry array, so it holds only until another entry is added.
NodeValue& DataNode::getOrCreate(const QString& key) {
    qsizetype i = indexOf(key);
    if (i < 0)
        i = append(key, NodeValue(DataNode::create()));
    return entryValue(i);
}

NodeValue& DataNode::getOrCreate(int number) {
    // The common case, a dense node asked for an existing or the next position, needs no key text.
    if (m_dense && number >= 0 && number <= count()) {
        if (number == count())
            m_entries.append(Entry{QString(), NodeValue(DataNode::create())});
        return entryValue(number);
    }
    return getOrCreate(QString::number(number));
}

DataNodePtr DataNode::child(const QString& key) {
    return getOrCreate(key).node;
}

DataNodePtr DataNode::child(int number) {
    return getOrCreate(number).node;
}

void DataNode::set(const QString& key, NodeValue value) {
    const qsizetype i = indexOf(key);
    if (i >= 0) {
        m_entries[i].value = std::move(value);
        // A flag left set would make entryValue() take the new value for a child's text.
        m_entries[i].valueOnly = false;
    } else {
        append(key, std::move(value));
    }
}

void DataNode::setChildValue(int number, const QString& text) {
    if (m_dense && number == count()) {
        m_entries.append(Entry{QString(), NodeValue(text), true});
        return;
    }
    if (m_dense && number >= 0 && number < count() && m_entries[number].valueOnly) {
        m_entries[number].value.text = text;
        return;
    }
    // Reached for a child that is already a node, a gap in the numbers or a node that is not
    // dense. A key holding a text yields nullptr and stays unchanged.
    if (DataNode* child = childNode(number))
        child->set(kValueKey, NodeValue(text));
}

QString DataNode::keyAt(qsizetype i) const {
    return m_dense ? QString::number(i) : m_entries[i].key;
}

bool DataNode::keyAtIs(qsizetype i, QStringView key) const {
    if (!m_dense)
        return QStringView(m_entries[i].key) == key;
    return canonicalNumber(key) == i;
}

QStringList DataNode::keys() const {
    QStringList out;
    out.reserve(count());
    for (qsizetype i = 0; i < count(); ++i)
        out.append(keyAt(i));
    return out;
}
