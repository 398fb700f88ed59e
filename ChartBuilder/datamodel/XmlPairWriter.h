#pragma once
// Writes the name='value' pairs of XML text built by concatenation so that the text always
// parses, and stays byte for byte what it would be without repair whenever the input is sound:
// - the value is repaired for apostrophes (a bare "&", "<" and "'" become references, characters
//   XML forbids are dropped; valid references and everything else pass unchanged);
// - a pair whose name, blanks around it ignored, is no XML name without ":" (or is empty), or
//   whose name is already on the element, is left out and logged, once per name and reason for
//   the writer's lifetime.
// One writer serves one build; startElement() begins the next element.

#include "TextBuilder.h"

#include <QSet>
#include <QString>
#include <QStringView>
#include <vector>

class XmlPairWriter final {
public:
    explicit XmlPairWriter(QString procedure);

    /// Begins a new element: no name is on it yet.
    void startElement() {
        m_names.clear();
        m_nameSet.clear();
    }

    /// Appends `before`, the name as given, "='", the repaired value, "'" and `after`; returns
    /// false and appends nothing when the pair is left out.
    bool pair(TextBuilder& out, const QString& name, QStringView value, QStringView before = {},
              QStringView after = {});
    /// The same for a name the writer chooses itself, known to be a valid XML name.
    bool knownPair(TextBuilder& out, const QString& name, QStringView value, QStringView before = {},
                   QStringView after = {}) {
        if (m_names.empty() && m_nameSet.isEmpty()) {
            m_names.push_back(name);
            write(out, name, value, before, after);
            return true;
        }
        return pair(out, name, value, before, after);
    }

    /// The value repaired for a place between apostrophes.
    static void appendValue(TextBuilder& out, QStringView value);

    /// From now on the records of left-out pairs wait for releaseLog(); a writer whose text may
    /// yet be thrown away must not have logged anything for it. Records still waiting when the
    /// writer ends are dropped.
    void holdLog() { m_holding = true; }
    /// Writes the waiting records in their order and logs at once again.
    void releaseLog();

private:
    static void write(TextBuilder& out, const QString& name, QStringView value, QStringView before,
                      QStringView after) {
        out += before;
        out += name;
        out += u"='";
        appendValue(out, value);
        out += u'\'';
        out += after;
    }
    bool isValidName(const QString& bareName);
    bool admitOnElement(const QString& bareName);
    void logLeftOut(const QString& name, const QString& reason);

    QString m_procedure;
    std::vector<QString> m_names;
    QSet<QString> m_nameSet; // used once an element has many attributes
    QSet<QString> m_checkedValid;
    QSet<QString> m_checkedInvalid;
    QSet<QString> m_logged;
    bool m_holding = false;
    std::vector<QString> m_held; // messages waiting while holding
};
