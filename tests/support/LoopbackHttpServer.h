#pragma once
// A small HTTP server on 127.0.0.1 for tests: it records each request and answers with a chosen
// status, or, when silent, never answers.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <utility>

class QTcpSocket;

class LoopbackHttpServer final : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        /// The value of the header `name` (ignoring case); "" when absent.
        QByteArray header(const QByteArray& name) const;
    };

    explicit LoopbackHttpServer(int status = 200, QObject* parent = nullptr);

    /// Listens on a free port of 127.0.0.1; false when that fails.
    bool listen();
    /// "127.0.0.1:<port>".
    QString authority() const;
    QUrl url(const QString& path) const;

    void setStatus(int status) { m_status = status; }
    /// A silent server reads requests and never answers.
    void setSilent(bool silent) { m_silent = silent; }
    const QList<Request>& requests() const { return m_requests; }

private:
    void accept();
    void readFrom(QTcpSocket* socket);

    QTcpServer m_server;
    int m_status;
    bool m_silent = false;
    QList<Request> m_requests;
};
