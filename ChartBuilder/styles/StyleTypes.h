#pragma once
// The six style types as values: what each designer page holds, and the builders that turn a page
// into its `style` element text and store it in the registry under the style name.
//
// A builder checks nothing: it leaves out every attribute that still holds the page's default
// (text, number or colour comparison per attribute) and writes the others as typed. Values are
// repaired for the apostrophes around them, so the text always parses and sound input keeps its
// bytes.

#include "StyleRegistry.h"

#include <QList>
#include <QString>

namespace styles {

/// How a value is compared with its default before it is written.
enum class Compare {
    Text,   ///< exactly, case, blanks and leading zeros counted
    Number, ///< read as a decimal number; text that is no number counts as different
    Colour, ///< RRGGBB, compared ignoring case
};

/// One value of a Blur, Bevel, Glow or Shadow page, in the order it is written.
struct StyleParameter {
    QString attribute;    ///< the attribute name as written
    QString defaultValue; ///< the page's initial value and the default left out
    Compare compare;
    int minimum = 0; ///< the up-down's range (not enforced on typed text); 0/0 for a colour
    int maximum = 0;
};

/// The values of a Blur, Bevel, Glow or Shadow page (the others have their own structs).
QList<StyleParameter> effectParameters(StyleType type);

/// The Animation page.
struct AnimationPage {
    QString duration = QStringLiteral("2");
    QString start = QStringLiteral("0");
    int property = 0;                         ///< selected index of the property list; -1 for none
    QString easing = QStringLiteral("None"); ///< selected item of the easing list
};
/// The property list's items and the easing list's items, in list order.
QStringList animationProperties();
QStringList easingNames();
/// The parameter code of a property index ("_x" ... "_alpha"); "" for none.
QString animationParam(int property);

/// The Font page's alignment items.
QStringList alignments();

/// A colour box of the Font page: its colour as RRGGBB, and whether it shows no colour.
struct ColourBox {
    QString colour = QStringLiteral("FFFFFF");
    bool noColour = true;
};

/// The Font page.
struct FontPage {
    QString fontName = QStringLiteral("Verdana");
    QString size = QStringLiteral("9");
    QString colour = QStringLiteral("000000");
    int bold = 0;
    int italic = 0;
    int underline = 0;
    ColourBox background;
    ColourBox border;
    QString leftMargin = QStringLiteral("0");
    QString letterSpacing = QStringLiteral("0");
    int isHtml = 0;
    bool alignVisible = false;
    QString align; ///< the selected alignment; "" for none
};

/// The element texts of the six types; `values` of an effect page hold the parameters by
/// attribute name, a missing one at its default.
QString animationStyleText(const QString& name, const AnimationPage& page);
QString fontStyleText(const QString& name, const FontPage& page);
QString effectStyleText(StyleType type, const QString& name, const QHash<QString, QString>& values);

/// Stores `text` under `name` in the type's map: a new name goes last, a known one keeps its place.
void storeStyle(StyleType type, const QString& name, const QString& text);

/// The Font page filled from a stored font style: each attribute found (names ignoring case) is
/// applied, a missing or empty one leaves the field as it was.
void loadFontStyle(const QString& styleText, FontPage& page);

/// Proper case, as the font-name box re-cases what is typed: each word's first letter upper case,
/// the rest lower case.
QString properCase(const QString& text);

} // namespace styles
