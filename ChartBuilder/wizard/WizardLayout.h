#pragma once
// The wizard window's two layouts as values in twips. The large layout shows the header strip with
// the logo; the small one hides it and moves everything 765 twips up (the window 900 twips
// shorter). The window applies a Geometry to its controls; the step buttons 1 to 8 move relative
// to where they stand, so one switch each way brings them back to where they were.

#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace WizardLayout {

enum class Mode { Large, Small };

/// A rectangle in twips.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipsRect&) const = default;
};

struct Geometry {
    Mode mode = Mode::Large;
    int windowHeight = 0;
    int backgroundPicture = 0;  ///< 1-based picture of the layout image list
    bool headerVisible = false; ///< the logo and the header's link
    int panelTop = 0;
    QString panelPicture; ///< key in the layout image list
    int titleTop = 0;
    int firstStepTop = 0; ///< step button 0
    int stepShift = 0;    ///< added to the tops of step buttons 1 to 8 (when they move)
    TwipsRect screen;     ///< every one of the nine screens
    int previewBackTop = 0;
    int commandTop = 0;    ///< Back, Next, Cancel, Finish
    int linksTop = 0;      ///< the line of links along the bottom edge
    QString resizePicture; ///< key in the layout image list
    QString resizeToolTip;
    QString resizeTag;     ///< "large" or "small": the saved mode
    QString switchCaption; ///< names the layout the switch turns to
};

/// The geometry of a layout.
Geometry geometry(Mode mode);

/// The layout a saved mode asks for at the first activation: "large" in any case is large, every
/// other text (empty included) small.
Mode modeFromSetting(const QString& mode);

/// The layout the switch turns to: small when the switch's caption, lower-cased, is "small".
Mode switchTarget(const QString& switchCaption);

/// The window's place when centred on the screen, both in twips.
QPoint centred(const QSizeF& screen, const QSize& window);

/// The window's width in twips (both layouts).
inline constexpr int kWindowWidth = 14430;
/// How far the large layout moves the content down.
inline constexpr int kHeaderShift = 765;

/// The colours of the flat look, 0x00BBGGRR.
inline constexpr int32_t kScreenBack = 0xE6F2F4;
inline constexpr int32_t kScreenOutline = 0xE1E8EB;
inline constexpr int32_t kFloatingBack = 0xEDFAFC;
inline constexpr int32_t kFloatingOutline = 0xDCE8EA;

/// The command buttons' pictures in the wizard's image list (1-based): hover and normal.
struct CommandPictures {
    int hover = 0;
    int normal = 0;
};
enum class Command { Back, Next, Cancel, Finish };
CommandPictures commandPictures(Command command);

} // namespace WizardLayout
