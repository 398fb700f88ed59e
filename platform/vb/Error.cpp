/*
 * Maps error numbers to fixed texts. The one-argument constructor of Error calls this while it is
 * being built, so the text is stored with the error and not looked up later.
 */
#include "platform/vb/Error.h"

namespace vb {

QString errorDescription(int32_t number) {
    switch (number) {
    case ErrorNumber::InvalidProcedureCall:
        return QStringLiteral("Invalid procedure call or argument");
    case ErrorNumber::Overflow:
        return QStringLiteral("Overflow");
    case ErrorNumber::SubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case ErrorNumber::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case ErrorNumber::ObjectNotSet:
        return QStringLiteral("Object variable or With block variable not set");
    case ErrorNumber::InvalidUseOfNull:
        return QStringLiteral("Invalid use of Null");
    case ErrorNumber::InvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    case ErrorNumber::KeyAlreadyAssociated:
        return QStringLiteral("This key is already associated with an element of this collection");
    // CannotCreateObject and LibraryXmlError also land here; pass a description to Error's
    // two-argument constructor when the text should say more.
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

} // namespace vb
