/*
 * Answers help requests with a single window, made on demand. Show_Help settles which page to show
 * before it touches the window, so a refused request leaves it as it was.
 */
#include "helpviewer/cHelp.h"

#include "helpviewer/HelpBrowser.h"
#include "helpviewer/HelpLocation.h"

cHelp::cHelp(QString helpFolder, QObject* parent) : QObject(parent), m_helpFolder(std::move(helpFolder)) {}

cHelp::~cHelp() {
    Unload_Help();
}

void cHelp::Show_Help(const QString& FileToOpen) {
    QString why;
    QString notice;
    std::optional<QUrl> page = HelpLocation::resolve(m_helpFolder, FileToOpen, &why);
    if (!page) {
        // A topic without a page of its own: the contents, saying so above them.
        QString topic;
        page = HelpLocation::contentsInstead(m_helpFolder, FileToOpen, &topic);
        if (page)
            notice = QStringLiteral("There is no help page on this part of the wizard yet%1. The contents "
                                    "below list the pages there are.")
                         .arg(topic.isEmpty() ? QString() : QStringLiteral(" (topic %1)").arg(topic));
    }
    if (!page) {
        // An error reply is possible only within a bus call; a direct caller gets no sign of the
        // refusal.
        if (calledFromDBus())
            sendErrorReply(QDBusError::AccessDenied, why);
        return;
    }
    if (!m_form)
        m_form = new Form1(m_helpFolder);
    m_form->show();
    // Set on each successful call, so that an empty notice clears the line left by an earlier one.
    m_form->showNotice(notice);
    m_form->WB->navigate(*page);
}

void cHelp::Unload_Help() {
    if (!m_form)
        return;
    // The member is cleared before the deferred deletion, so isIdle() is true at once and a
    // following Show_Help makes a new window.
    Form1* form = m_form.data();
    m_form = nullptr;
    form->hide();
    form->deleteLater();
}
