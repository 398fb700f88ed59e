#pragma once
// The runtime's error: a number and a description. Numbered-step operations catch it (through
// StepLog) and write one log record.

#include <QString>
#include <cstdint>
#include <exception>

namespace vb {

namespace ErrorNumber {
constexpr int32_t InvalidProcedureCall = 5;
constexpr int32_t Overflow = 6;
constexpr int32_t SubscriptOutOfRange = 9;
constexpr int32_t TypeMismatch = 13;
constexpr int32_t ObjectNotSet = 91;
constexpr int32_t InvalidUseOfNull = 94;
constexpr int32_t InvalidPropertyValue = 380;
constexpr int32_t CannotCreateObject = 429; ///< a class or service that cannot be made or reached
constexpr int32_t KeyAlreadyAssociated = 457;
constexpr int32_t LibraryXmlError = 1001; ///< the library's own: XML that cannot be edited
} // namespace ErrorNumber

/// The runtime's description for a known error number; "Application-defined or object-defined error" otherwise.
QString errorDescription(int32_t number);

class Error : public std::exception {
public:
    explicit Error(int32_t number) : m_number(number), m_description(errorDescription(number)) {}
    Error(int32_t number, QString description) : m_number(number), m_description(std::move(description)) {}

    int32_t number() const { return m_number; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return "vb::Error"; }

private:
    int32_t m_number;
    QString m_description;
};

} // namespace vb
