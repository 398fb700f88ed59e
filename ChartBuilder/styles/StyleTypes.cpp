/*
 * Builds the `style` element text for one designer page and stores it, and fills a font page back
 * from stored text. The animation and font builders work from their own page structs. The four
 * effect types share one builder driven by the table in effectParameters, which fixes attribute
 * names, order, defaults and the comparison used to leave a default out. Values pass through the
 * apostrophe repair as they are appended, so builders can concatenate plain text. The builders
 * only return text; nothing reaches the registry until storeStyle is called.
 */
#include "StyleTypes.h"

#include "common/CommonAPIsText.h"
#include "platform/vb/Number.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlNames.h"

using namespace Qt::StringLiterals;

namespace styles {
namespace {

/// " name='value'" with the value repaired for the apostrophes around it.
void appendAttribute(QString& out, const QString& name, const QString& value) {
    // Brings its own leading blank. Openings that already end in a blank therefore show two in a
    // row, which XML ignores between attributes. Only the value is repaired; the attribute name
    // goes out as given.
    out += u' ';
    out += name;
    out += u"='"_s;
    out += XmlNames::repairQuotedValue(value);
    out += u'\'';
}

// For the style name, which sits inside the concatenated opening tag instead of going through
// appendAttribute.
QString quoted(const QString& value) {
    return XmlNames::repairQuotedValue(value);
}

// Decides whether an attribute is written. The comparison matters: "04" against a default of "4"
// differs as Text and is written, but is equal as Number and is left out.
bool differs(const QString& value, const QString& defaultValue, Compare compare) {
    switch (compare) {
    case Compare::Text:
        return value != defaultValue;
    case Compare::Number: {
        // The default is dereferenced unchecked, so every default compared as Number must itself
        // be a readable number. An unreadable value is caught first and is written as typed.
        const auto number = vb::parseNumber(value);
        return !number || *number != *vb::parseNumber(defaultValue);
    }
    case Compare::Colour:
        return value.compare(defaultValue, Qt::CaseInsensitive) != 0;
    }
    return true;
}

/// A colour text as the colour dialog would give it back: each pair read as hexadecimal, a missing
/// or unreadable pair 0, written RRGGBB in upper case.
QString normalisedColour(const QString& text) {
    const int32_t screen = CommonAPIs::HexToColor(text).toInt();
    return CommonAPIs::ColorToHex(screen);
}

} // namespace

// The attribute name is both the written name and the key looked up in the page's values, and that
// look-up is case-sensitive: Glow uses "blurx" where Bevel uses "blurX". A key in the wrong case
// is not found, so its default applies and the attribute is silently left out.
QList<StyleParameter> effectParameters(StyleType type) {
    switch (type) {
    case StyleType::Blur:
        return {{u"blurx"_s, u"4"_s, Compare::Text, 0, 255},
                {u"blury"_s, u"4"_s, Compare::Text, 0, 255},
                {u"quality"_s, u"1"_s, Compare::Text, 0, 15}};
    case StyleType::Bevel:
        return {{u"angle"_s, u"45"_s, Compare::Number, 0, 360},
                {u"Distance"_s, u"4"_s, Compare::Number, 0, 999},
                {u"shadowColor"_s, u"000000"_s, Compare::Colour},
                {u"shadowAlpha"_s, u"50"_s, Compare::Number, 0, 100},
                {u"highlightColor"_s, u"FFFFFF"_s, Compare::Colour},
                {u"highlightAlpha"_s, u"50"_s, Compare::Number, 0, 100},
                {u"blurX"_s, u"4"_s, Compare::Number, 0, 255},
                {u"blurY"_s, u"4"_s, Compare::Number, 0, 255},
                {u"Strength"_s, u"1"_s, Compare::Number, 0, 255},
                {u"Quality"_s, u"1"_s, Compare::Number, 0, 15}};
    case StyleType::Glow:
        return {{u"color"_s, u"FF0000"_s, Compare::Colour},
                {u"alpha"_s, u"100"_s, Compare::Number, 0, 100},
                {u"blurx"_s, u"8"_s, Compare::Number, 0, 255},
                {u"blury"_s, u"8"_s, Compare::Number, 0, 255},
                {u"strength"_s, u"2"_s, Compare::Number, 0, 255},
                {u"quality"_s, u"1"_s, Compare::Number, 0, 15}};
    case StyleType::Shadow:
        return {{u"Distance"_s, u"2"_s, Compare::Text, 0, 999},
                {u"Angle"_s, u"210"_s, Compare::Text, 0, 360},
                {u"Color"_s, u"666666"_s, Compare::Colour},
                {u"Alpha"_s, u"60"_s, Compare::Text, 0, 100},
                {u"blurX"_s, u"4"_s, Compare::Text, 0, 255},
                {u"blurY"_s, u"4"_s, Compare::Text, 0, 255},
                {u"Strength"_s, u"1"_s, Compare::Text, 0, 255},
                {u"Quality"_s, u"1"_s, Compare::Text, 0, 15}};
    // These two have page structs of their own, so the list is empty.
    case StyleType::Animation:
    case StyleType::Font:
        break;
    }
    return {};
}

// The positions must match the codes in animationParam: item 4, "Transparency Fading", stands for
// "_alpha".
QStringList animationProperties() {
    return {u"X Position"_s, u"Y Position"_s, u"X-Scale (horizontal scale)"_s, u"Y-Scale (vertical scale)"_s,
            u"Transparency Fading"_s};
}

QStringList easingNames() {
    return {u"None"_s, u"Bounce"_s, u"Elastic"_s, u"Regular"_s, u"Strong"_s};
}

QString animationParam(int property) {
    static const char16_t* const kCodes[] = {u"_x", u"_y", u"_xscale", u"_yscale", u"_alpha"};
    // The lower bound covers -1, the index of a list with nothing selected.
    if (property < 0 || property >= int(std::size(kCodes)))
        return QString();
    return QString::fromUtf16(kCodes[property]);
}

// loadFontStyle also uses this list as its filter, with exact case, so a stored "left" does not
// select "Left".
QStringList alignments() {
    return {u"Left"_s, u"Center"_s, u"Right"_s};
}

// Duration, start and param are written even at their defaults; only easing can be left out. An
// untouched page named Fade gives <style name='Fade' type='ANIMATION' duration='2' start='0'
// param='_x' />. With no property selected, param is written empty.
QString animationStyleText(const QString& name, const AnimationPage& page) {
    QString out = u"<style name='"_s + quoted(name) + u"' type='ANIMATION'"_s;
    appendAttribute(out, u"duration"_s, page.duration);
    appendAttribute(out, u"start"_s, page.start);
    appendAttribute(out, u"param"_s, animationParam(page.property));
    // Lower-cased for the test only; the page's own spelling is what gets written.
    const QString easing = vb::LCaseAscii(page.easing);
    if (!easing.isEmpty() && easing != u"none") {
        appendAttribute(out, u"easing"_s, page.easing);
    }
    out += u" />"_s;
    return out;
}

QString fontStyleText(const QString& name, const FontPage& page) {
    QString out = u"<style name='"_s + quoted(name) + u"' type='font' "_s;
    // Blanks are ignored only when comparing with the default: " verdana " is left out, while
    // another name keeps its surrounding blanks in the text.
    const QString trimmed = page.fontName.trimmed();
    if (!trimmed.isEmpty() && vb::LCaseAscii(trimmed) != u"verdana")
        appendAttribute(out, u"font"_s, page.fontName);
    // Compared as a number, so "09" counts as the default 9 and is left out.
    if (differs(page.size, u"9"_s, Compare::Number))
        appendAttribute(out, u"size"_s, page.size);
    if (differs(page.colour, u"000000"_s, Compare::Colour))
        appendAttribute(out, u"color"_s, page.colour);
    // The tick boxes are written even when 0, so that loading the style clears a box instead of
    // leaving it as it was.
    appendAttribute(out, u"bold"_s, QString::number(page.bold));
    appendAttribute(out, u"Italic"_s, QString::number(page.italic));
    appendAttribute(out, u"underline"_s, QString::number(page.underline));
    // A box that shows no colour is never written, whether the style is added or updated.
    if (!page.background.noColour)
        appendAttribute(out, u"bgcolor"_s, page.background.colour);
    if (!page.border.noColour)
        appendAttribute(out, u"bordercolor"_s, page.border.colour);
    // The margin and the spacing are compared as text, unlike the size: "00" is written.
    if (page.leftMargin != u"0")
        appendAttribute(out, u"leftMargin"_s, page.leftMargin);
    if (page.letterSpacing != u"0")
        appendAttribute(out, u"letterSpacing"_s, page.letterSpacing);
    appendAttribute(out, u"isHTML"_s, QString::number(page.isHtml));
    // Visibility alone decides. A visible list with nothing selected writes an empty align, which
    // loadFontStyle passes over.
    if (page.alignVisible)
        appendAttribute(out, u"align"_s, page.align);
    out += u"/>"_s;
    return out;
}

// For Glow with alpha "50" and blurx "08", only alpha is written: 50 differs from 100, while 08
// equals the default 8 as a number. Keys the type's table does not list are ignored.
QString effectStyleText(StyleType type, const QString& name, const QHash<QString, QString>& values) {
    QString out;
    // Blur alone closes without the blank; the order of name and type in the opening also varies
    // by type.
    QString suffix = u" />"_s;
    switch (type) {
    case StyleType::Blur:
        out = u"<style name='"_s + quoted(name) + u"' type='Blur' "_s;
        suffix = u"/>"_s;
        break;
    case StyleType::Bevel:
        out = u"<style type='Bevel' name='"_s + quoted(name) + u"' "_s;
        break;
    case StyleType::Glow:
        out = u"<style name='"_s + quoted(name) + u"' type='Glow' "_s;
        break;
    case StyleType::Shadow:
        out = u"<style type='Shadow' name='"_s + quoted(name) + u"' "_s;
        break;
    // Leaves before the parameter loop with empty text; these types have their own builders.
    case StyleType::Animation:
    case StyleType::Font:
        return QString();
    }
    for (const StyleParameter& p : effectParameters(type)) {
        // A missing key yields the default, which never differs from itself, so the attribute is
        // left out.
        const QString value = values.value(p.attribute, p.defaultValue);
        if (differs(value, p.defaultValue, p.compare))
            appendAttribute(out, p.attribute, value);
    }
    out += suffix;
    return out;
}

// Names are unique within one type only. The same name under another type stays there, and
// look-ups by name then return whichever map comes first in their order. The name is not checked
// here.
void storeStyle(StyleType type, const QString& name, const QString& text) {
    StyleRegistry::current().styles(type).set(name, text);
}

void loadFontStyle(const QString& styleText, FontPage& page) {
    // Parses the whole style text again for each attribute. Text that does not parse reads as ""
    // throughout, which leaves the page untouched.
    const auto read = [&](const char16_t* attribute) {
        return mXMLUtils::GetRootAttribute(QString::fromUtf16(attribute), styleText);
    };
    // Text that cannot be read as a boolean leaves the box as it was.
    const auto tick = [](const QString& value, int& box) {
        if (const auto on = vb::CBool(value))
            box = *on ? 1 : 0;
    };
    if (const QString v = read(u"font"); !v.isEmpty())
        page.fontName = v;
    if (const QString v = read(u"size"); !v.isEmpty())
        page.size = v;
    if (const QString v = read(u"color"); !v.isEmpty())
        page.colour = normalisedColour(v);
    if (const QString v = read(u"bold"); !v.isEmpty())
        tick(v, page.bold);
    if (const QString v = read(u"Italic"); !v.isEmpty())
        tick(v, page.italic);
    if (const QString v = read(u"Underline"); !v.isEmpty())
        tick(v, page.underline);
    // A loaded colour is a colour the box shows, so an edit writes it back.
    if (const QString v = read(u"bgColor"); !v.isEmpty())
        page.background = {normalisedColour(v), false};
    if (const QString v = read(u"leftMargin"); !v.isEmpty())
        page.leftMargin = v;
    if (const QString v = read(u"borderColor"); !v.isEmpty())
        page.border = {normalisedColour(v), false};
    if (const QString v = read(u"letterSpacing"); !v.isEmpty())
        page.letterSpacing = v;
    if (const QString v = read(u"isHTML"); !v.isEmpty())
        tick(v, page.isHtml);
    // The alignment list offers three items; any other text selects nothing new.
    if (const QString v = read(u"align"); alignments().contains(v))
        page.align = v;
}

// Only white space starts a new word, so "times NEW-roman" becomes "Times New-roman". A digit
// counts as the first character of its word: "3D font" becomes "3d Font".
QString properCase(const QString& text) {
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (c.isLetterOrNumber()) {
            if (wordStart)
                c = c.toUpper();
            wordStart = false;
        } else {
            // Punctuation also ends a pending word start, so a letter straight after an opening
            // quote or bracket stays lower case.
            wordStart = c.isSpace();
        }
    }
    return out;
}

} // namespace styles
