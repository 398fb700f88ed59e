/*
 * Builds form posts and hands them to HttpPoster, turning its response into a status text or an
 * error. AddData and AddFile collect parts under their field names; Send has multipartBody settle
 * the boundary and lay out the parts, then posts them to URL. SimpleSend shares URL and the status
 * handling but takes a finished body and ignores the collected parts. Parts stay after a send, so
 * Clear comes before an unrelated form.
 */
#include "cPostData.h"

#include "common/mXMLUtils.h"

#include "platform/services/HttpPoster.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// Field and file names go between double quotes in a part header.
QByteArray quotedName(const QString& name) {
    QByteArray bytes = name.toUtf8();
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + bytes + '"';
}

QByteArray readAllBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString statusOrThrow(const HttpResponse& response) {
    // An answer with an error status such as 404 is still returned as text; only a missing answer
    // throws.
    if (!response.answered())
        throw vb::Error(cPostData::kNoAnswerError, response.error);
    return QString::number(response.status);
}

} // namespace

cPostData::cPostData() : m_boundary(newBoundary()) {}

QString cPostData::newBoundary() {
    QString boundary(27, u'-');
    QRandomGenerator* random = QRandomGenerator::system();
    // Zero padding keeps both numbers at 16 digits, so the boundary has 27 + 2 * 16 = 59
    // characters, within the 70 that multipart allows.
    for (int i = 0; i < 2; ++i)
        boundary += QStringLiteral("%1").arg(random->generate64(), 16, 16, QLatin1Char('0'));
    return boundary;
}

void cPostData::AddData(const QString& FieldName, const QString& FieldValue) {
    m_textParts.set(FieldName, FieldValue);
}

void cPostData::AddFile(const QString& FieldName, const QString& FileName, const QString& ContentMIMEType) {
    QString type = ContentMIMEType;
    // A line break in the type would end its header line early in the part.
    type.remove(u'\r').remove(u'\n');
    m_fileParts.set(FieldName, FilePart{QFileInfo(FileName).fileName(), type, readAllBytes(FileName)});
}

void cPostData::Clear() {
    m_textParts.clear();
    m_fileParts.clear();
    URL.clear();
    m_boundary = newBoundary();
}

QString cPostData::FormEncode(const QString& value) {
    if (!value.isEmpty() && vb::Trim(value).isEmpty())
        return QString(value.size(), u'+');
    return mXMLUtils::UrlEncode(value);
}

QString cPostData::LoadFile(const QString& FileName) {
    // Latin-1 maps each byte to the character of the same value, so binary content keeps its
    // length.
    return QString::fromLatin1(readAllBytes(FileName));
}

bool cPostData::contentHoldsBoundary() const {
    // The search runs on UTF-8 bytes because that is the form in which buildBody writes the texts.
    const QByteArray boundary = m_boundary.toUtf8();
    for (const auto& [name, value] : m_textParts)
        if (name.toUtf8().contains(boundary) || value.toUtf8().contains(boundary))
            return true;
    for (const auto& [name, part] : m_fileParts)
        if (name.toUtf8().contains(boundary) || part.fileName.toUtf8().contains(boundary) ||
            part.content.contains(boundary))
            return true;
    return false;
}

QByteArray cPostData::buildBody() const {
    const QByteArray delimiter = "--" + m_boundary.toUtf8() + kCrLf;
    QByteArray body = delimiter;
    for (const auto& [name, value] : m_textParts) {
        body += "Content-Disposition: form-data; name=" + quotedName(name) + kCrLf + kCrLf;
        body += value.toUtf8() + kCrLf + delimiter;
    }
    for (const auto& [name, part] : m_fileParts) {
        body += "Content-Disposition: form-data; name=" + quotedName(name) + "; filename=" + quotedName(part.fileName) +
                kCrLf;
        body += "Content-Type: " + part.contentType.toUtf8() + kCrLf + kCrLf;
        body += part.content + kCrLf + delimiter;
    }
    // Each part ends with the delimiter that would open the next one. Dropping its CR LF and
    // adding two dashes turns the last into the closing delimiter: for a boundary B, "--B" and CR
    // LF become "--B--".
    body.chop(2);
    body += "--";
    return body;
}

QByteArray cPostData::multipartBody() {
    while (contentHoldsBoundary())
        m_boundary = newBoundary();
    return buildBody();
}

QString cPostData::Send() {
    // Must come before the headers: it may replace m_boundary, and the Content-Type has to name
    // the boundary the body really uses.
    const QByteArray body = multipartBody();
    const HttpPoster::Headers headers{
        {QByteArrayLiteral("User-Agent"), QByteArray(kUserAgent)},
        {QByteArrayLiteral("Content-Type"), "multipart/form-data; boundary=" + m_boundary.toUtf8()},
    };
    return statusOrThrow(HttpPoster::instance().post(QUrl(URL), headers, body));
}

QString cPostData::SimpleSend(const QString& Data) {
    const HttpPoster::Headers headers{
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")},
    };
    return statusOrThrow(HttpPoster::instance().post(QUrl(URL), headers, Data.toUtf8()));
}
