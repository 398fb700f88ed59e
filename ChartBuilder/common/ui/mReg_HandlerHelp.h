#pragma once
// The help launcher: every help button and help key of the wizard's windows asks for its topic here.

#include <QString>
#include <QtGlobal>

namespace mReg_Handler {

/// Asks the help viewer for the page of `Topic` in the library's "Help" folder: ".html" is
/// appended unless the topic holds it already (in any case; an anchor behind it stays). `hWnd`
/// is not used. Every failure is ignored; the call never waits for the viewer.
void ShowHelpTopic(qintptr hWnd, const QString& Topic);

} // namespace mReg_Handler
