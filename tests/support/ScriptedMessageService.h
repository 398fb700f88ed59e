#pragma once
// The test message box: answers from a script, records every box. A box nobody scripted fails the
// running test and takes its default button, so no test can block on a modal box.

#include "platform/services/MessageService.h"

#include <QList>

class ScriptedMessageService final : public MessageService {
public:
    Answer show(const Request& request) override;

    /// Queues the answer of the next box.
    void answerNext(Answer answer) { m_script.append(answer); }
    /// Every box shown, oldest first.
    const QList<Request>& shown() const { return m_shown; }
    /// Answers queued and not yet used.
    int pending() const { return int(m_script.size()); }
    void clear() {
        m_script.clear();
        m_shown.clear();
    }

private:
    QList<Answer> m_script;
    QList<Request> m_shown;
};
