/*
 * Gives the placement of the wizard window's parts as plain numbers for two layouts, and with it
 * the centred window position and the command buttons' picture numbers. Nothing is kept between
 * calls and no window is touched: a caller gets a mode from modeFromSetting or switchTarget and
 * hands it to geometry.
 */
#include "WizardLayout.h"

#include "platform/vb/Text.h"

#include <cmath>

namespace WizardLayout {

Geometry geometry(Mode mode) {
    Geometry g;
    g.mode = mode;
    const bool large = mode == Mode::Large;
    g.windowHeight = large ? 10530 : 9630;
    g.backgroundPicture = large ? 2 : 1;
    g.headerVisible = large;
    g.panelTop = large ? 1520 : 675;
    g.panelPicture = large ? QStringLiteral("withoutsmalllogo") : QStringLiteral("smalllogo");
    g.titleTop = large ? 2490 : 1725;
    g.firstStepTop = large ? 2295 : 1530;
    g.stepShift = large ? kHeaderShift : -kHeaderShift;
    g.screen = {2925, large ? 3300 : 2535, 4920, 5430};
    g.previewBackTop = large ? 3300 : 2535;
    g.commandTop = large ? 9090 : 8245;
    g.linksTop = large ? 10170 : 9350;
    g.resizePicture = large ? QStringLiteral("upnormal") : QStringLiteral("downnormal");
    g.resizeToolTip = large ? QStringLiteral("Hide Header") : QStringLiteral("Show Header");
    g.resizeTag = large ? QStringLiteral("large") : QStringLiteral("small");
    g.switchCaption = large ? QStringLiteral("Small") : QStringLiteral("Large");
    return g;
}

Mode modeFromSetting(const QString& mode) {
    return vb::LCaseAscii(mode) == u"large" ? Mode::Large : Mode::Small;
}

Mode switchTarget(const QString& switchCaption) {
    // Any caption other than "small" leads to the large layout, the opposite fallback to
    // modeFromSetting's.
    return vb::LCaseAscii(switchCaption) == u"small" ? Mode::Small : Mode::Large;
}

// A screen of 28800 by 16200 and a window of 14430 by 9630 give (7185, 3285); a window larger than
// the screen gets a negative place.
QPoint centred(const QSizeF& screen, const QSize& window) {
    return QPoint(int(std::lround(screen.width() / 2 - window.width() / 2.0)),
                  int(std::lround(screen.height() / 2 - window.height() / 2.0)));
}

CommandPictures commandPictures(Command command) {
    switch (command) {
    case Command::Back:
        return {3, 7};
    case Command::Next:
        return {6, 10};
    case Command::Cancel:
        return {5, 9};
    case Command::Finish:
        return {4, 8};
    }
    return {};
}

} // namespace WizardLayout
