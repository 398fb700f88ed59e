/*
 * Makes a page path from a topic and hands it to the viewer: "Data" becomes "Data.html", while
 * "Data.HTML#top" passes unchanged.
 */
#include "mReg_HandlerHelp.h"

#include "common/mReg_Handler.h"
#include "platform/services/IHelpViewer.h"
#include "platform/files/Paths.h"
#include "platform/vb/StepLog.h"

namespace mReg_Handler {

void ShowHelpTopic(qintptr /*hWnd*/, const QString& Topic) {
    QString page = Topic;
    if (!page.toLower().contains(u".html"))
        page += QStringLiteral(".html");
    vb::skipOnError([&] { IHelpViewer::instance().showHelp(Paths::join(HelpFolder(), page)); });
}

} // namespace mReg_Handler
