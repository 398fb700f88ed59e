#include "mReg_HandlerHelp.h"

#include "platform/services/IHelpViewer.h"
#include "platform/services/Paths.h"

namespace {
// The "Help" folder beside the library.
QString helpFolder() {
    return Paths::join(Paths::libraryFolder(), QStringLiteral("Help"));
}
} // namespace

namespace mReg_Handler {

void ShowHelpTopic(qintptr /*hWnd*/, const QString& Topic) {
    QString page = Topic;
    if (!page.toLower().contains(u".html"))
        page += QStringLiteral(".html");
    try {
        IHelpViewer::instance().showHelp(Paths::join(helpFolder(), page));
    } catch (...) {
    }
}

} // namespace mReg_Handler
