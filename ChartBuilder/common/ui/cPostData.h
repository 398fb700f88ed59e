#pragma once
// The library's HTTP form poster: a ready-made form body (SimpleSend), or a multipart form of text
// fields and files (AddData, AddFile, Send). Every post goes through the HTTP poster service and
// waits for its answer; the result is the HTTP status as text.
//
// Multipart parts: field and file names are escaped (double quote, CR and LF as %22, %0D, %0A),
// a file goes under its base name only, and the boundary is random and never occurs in the
// content it separates.

#include "platform/vb/OrderedDict.h"

#include <QByteArray>
#include <QString>

class cPostData {
public:
    /// The User-Agent header of a multipart post.
    static constexpr char kUserAgent[] =
        "Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US; rv:1.7.12) Gecko/20050915 Firefox/1.0.7";
    /// The error a send throws when no answer came at all.
    static constexpr int32_t kNoAnswerError = -2146697211;

    cPostData();

    /// The address to post to; "" after creation and after Clear.
    QString URL;

    /// Adds a text field; a name already present keeps its place and takes the new value.
    void AddData(const QString& FieldName, const QString& FieldValue);
    /// Adds a file field with the file's content (read now; an unreadable file adds no content).
    void AddFile(const QString& FieldName, const QString& FileName, const QString& ContentMIMEType);
    /// Drops every part, sets URL to "" and makes a new boundary.
    void Clear();
    /// Posts the multipart form to URL; the HTTP status as text. Throws vb::Error when no answer
    /// came (refused address, network failure, time-out).
    QString Send();
    /// Posts `Data`, a form-encoded body, to URL as UTF-8; the HTTP status as text. Throws
    /// vb::Error when no answer came.
    QString SimpleSend(const QString& Data);
    /// The file's bytes, one character per byte; "" when it cannot be read.
    QString LoadFile(const QString& FileName);

    /// One value of a form body (application/x-www-form-urlencoded) from its UTF-8 bytes: letters
    /// and digits stay, each blank becomes "+", every other byte "%" and two upper-case hexadecimal
    /// digits. That is mXMLUtils::UrlEncode, which returns a text of blanks only unchanged; here
    /// such a text is encoded too, so a body never carries a raw blank.
    static QString FormEncode(const QString& value);

    /// The current boundary (the text between the delimiters' leading "--" and the line end).
    const QString& boundary() const { return m_boundary; }
    /// The multipart body Send would post now; it may change the boundary when the content holds it.
    QByteArray multipartBody();

private:
    struct FilePart {
        QString fileName;
        QString contentType;
        QByteArray content;
    };

    static QString newBoundary();
    QByteArray buildBody() const;
    bool contentHoldsBoundary() const;

    vb::OrderedDict<QString, QString> m_textParts;
    vb::OrderedDict<QString, FilePart> m_fileParts;
    QString m_boundary;
};
