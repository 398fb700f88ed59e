/*
 * Opens a help page from the help folder in the viewer; a failure of any type ends here and the
 * caller learns nothing of it.
 */
#include "mReg_HandlerHelp.h"

#include "mReg_Handler.h"
#include "platform/services/IHelpViewer.h"
#include "platform/services/Paths.h"

namespace mReg_Handler {

void ShowHelpTopic(qintptr /*hWnd*/, const QString& Topic) {
    QString page = Topic;
    if (!page.toLower().contains(u".html"))
        page += QStringLiteral(".html");
    try {
        IHelpViewer::instance().showHelp(Paths::join(HelpFolder(), page));
    } catch (...) {
    }
}

} // namespace mReg_Handler
