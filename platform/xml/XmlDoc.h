#pragma once
// The one XML document of the system. Every parse and every serialisation goes through here, so
// the parse flags, the rules for what "does not parse" means and the output profile live in one
// place.
//
//   XmlDoc ──owns (shared)──> pugi::xml_document <──kept alive by── XmlNode handles
//
// Parsing refuses what a strict DOM refused: a syntax error, empty or blank text, no element or
// more than one top-level element, non-blank text outside the document element, any DOCTYPE (so
// no entity, internal or external, is ever expanded), a declaration that is not the first node or
// holds anything but version, encoding and standalone (in that order), an attribute repeated on
// one element, an "&" that starts neither a predefined entity nor a reference to an allowed
// character, a raw "<" in an attribute value, a comment holding "--", a name that is no XML name,
// and any character XML 1.0 forbids. So whatever parses is written back as text that parses to the
// same data. Whitespace-only text is dropped; tab, CR and LF in attribute values become blanks,
// while a character reference ("&#10;") keeps its character. A declaration, comments and
// processing instructions that were read stay nodes and are written back.
//
// Output profile (text(), XmlNode::xml()): UTF-8 content, no declaration added (a parsed one is
// written), no indentation or line breaks, double quotes, "<x/>" for an element without children.
// Attribute values escape "&", "<", '"' and write tab, LF, CR as "&#09;", "&#10;", "&#13;"; ">" and
// "'" stay literal. Text escapes "&", "<" and ">", and writes CR as "&#13;" (a raw one would read
// back as LF).

#include "platform/xml/XmlNode.h"

#include <QString>
#include <memory>
#include <optional>

class XmlDoc final {
public:
    /// An empty document: no nodes yet (append the root with documentNode().appendElement()).
    XmlDoc();
    XmlDoc(XmlDoc&&) noexcept = default;
    XmlDoc& operator=(XmlDoc&&) noexcept = default;
    XmlDoc(const XmlDoc&) = delete;
    XmlDoc& operator=(const XmlDoc&) = delete;

    /// The document, or nullopt when `text` does not parse (see above).
    static std::optional<XmlDoc> parse(const QString& text);
    /// parse() run aside while the events are pumped by slice (vb::EventPump::runAside), for a text
    /// long enough to keep the window from answering; counted on the calling thread.
    static std::optional<XmlDoc> parseYielding(QString text);
    /// How many times parse() ran on this thread; tests and benchmarks count the parses of a flow.
    static quint64 parseCount();
    /// The characters parse() read on this thread while the thread waited (parseYielding's, read
    /// aside, are not among them): tests tell a command that keeps the window from answering.
    static quint64 charactersParsedHere();
    /// Whether `text` declares a document type ("<!DOCTYPE" before its first element, after any
    /// declaration, comments and processing instructions), which parse() refuses however well-formed
    /// the text is: it tells that refusal from one of text that is not XML. Reads the prolog alone.
    static bool hasDocumentType(QStringView text);

    /// A deep copy: the same nodes in a document of its own.
    XmlDoc clone() const;
    /// Another handle on the same nodes, which keeps them alive as long as it lives: for a reader
    /// on another thread (the text written aside) while nobody edits them.
    XmlDoc sharedHandle() const { return XmlDoc(m_doc); }

    /// The document element; null when there is none.
    XmlNode root() const;
    /// The document node itself: its children are the prolog nodes and the document element.
    XmlNode documentNode() const;

    /// The whole document as text, in the output profile.
    QString text() const;

private:
    static std::optional<XmlDoc> parseText(const QString& text);
    explicit XmlDoc(std::shared_ptr<pugi::xml_document> doc);

    std::shared_ptr<pugi::xml_document> m_doc;
};
