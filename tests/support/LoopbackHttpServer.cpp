/*
 * Answers HTTP requests on the loopback interface from the event loop of the thread it lives in. A
 * new connection hooks its socket to the reader, which gathers bytes until a whole request is
 * there, records it, then replies and closes. Status and silence are looked up as each request
 * completes, so a change affects later replies.
 */
#include "LoopbackHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>

// The first match wins when a header is repeated.
QByteArray LoopbackHttpServer::Request::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

LoopbackHttpServer::LoopbackHttpServer(int status, QObject* parent) : QObject(parent), m_status(status) {
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
}

bool LoopbackHttpServer::listen() {
    // Port 0 lets the system pick a free one, so authority() and url() are meaningful only after
    // this succeeds.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString LoopbackHttpServer::authority() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort());
}

QUrl LoopbackHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://") + authority() + path);
}

void LoopbackHttpServer::accept() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackHttpServer::readFrom(QTcpSocket* socket) {
    // A request may arrive in several pieces; the socket's property keeps what came so far.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    // With headerEnd 40 and a length of 5, nothing is recorded until 49 bytes are in.
    if (buffer.size() - (headerEnd + 4) < length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    socket->setProperty("buffer", QByteArray());
    m_requests.append(request);

    if (m_silent)
        return;
    const QByteArray reason = m_status == 200 ? QByteArrayLiteral("OK") : QByteArrayLiteral("Status");
    socket->write("HTTP/1.1 " + QByteArray::number(m_status) + ' ' + reason +
                  "\r\nContent-Type: text/plain\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    // Pending bytes are still written before the socket closes, and its disconnected signal then
    // deletes it.
    socket->disconnectFromHost();
}
