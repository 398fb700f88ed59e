/*
 * Logs each box, then takes the oldest queued answer; defaultAnswer() picks from the request when
 * the script is empty.
 */
#include "ScriptedMessageService.h"

#include <gtest/gtest.h>

MessageService::Answer ScriptedMessageService::show(const Request& request) {
    m_shown.append(request);
    if (m_script.isEmpty()) {
        ADD_FAILURE() << "unscripted message box: " << request.text.toStdString();
        return defaultAnswer(request);
    }
    return m_script.takeFirst();
}
