#pragma once
// The old variant, only where kinds mix: Empty, Null, a number or a text.

#include <QString>
#include <variant>

namespace vb {

class Value {
public:
    struct EmptyTag {
        bool operator==(const EmptyTag&) const = default;
    };
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };

    Value() = default; ///< Empty
    Value(const QString& text) : m_v(text) {}
    Value(const char16_t* text) : m_v(QString::fromUtf16(text)) {}
    Value(double number) : m_v(number) {}
    Value(int number) : m_v(double(number)) {}
    static Value null() { return Value(NullTag{}); }
    static Value empty() { return Value(); }

    bool isEmpty() const { return std::holds_alternative<EmptyTag>(m_v); }
    bool isNull() const { return std::holds_alternative<NullTag>(m_v); }
    bool isNumber() const { return std::holds_alternative<double>(m_v); }
    bool isText() const { return std::holds_alternative<QString>(m_v); }
    double number() const { return isNumber() ? std::get<double>(m_v) : 0.0; }

    /// Text form: Empty and Null give "", numbers their CStr form.
    QString toText() const;
    /// True when the text form equals `text` exactly (Empty equals ""); Null equals nothing.
    bool equalsText(const QString& text) const;

    bool operator==(const Value& other) const = default;

private:
    explicit Value(NullTag tag) : m_v(tag) {}
    std::variant<EmptyTag, NullTag, double, QString> m_v;
};

} // namespace vb
