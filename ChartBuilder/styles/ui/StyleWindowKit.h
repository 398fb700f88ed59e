#pragma once
// What the three style windows share of their look: the frame's controls made the same way, and
// centring on the screen (they open without an owner).

#include "common/ui/cAdvWindGUIHandler.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"

#include <QFont>
#include <memory>

class QTreeWidget;

class PictureBox;

namespace StyleWindowKit {

/// Borderless, key preview on (the frame sees Esc), the given size in twips, the light background.
void setUpWindow(FormWindow& w, double width, double height);
/// The title strip with the white bold title `Label1(5)`, the drag bar and the close cross.
void addFrame(FormWindow& w, ControlArray<Label>& Label1, const QString& title, Label*& btnTitlebar, Image*& btnCross,
              ImageList& images);
/// The close cross at `left` over its picture at rest.
Image* addCross(FormWindow& w, const ImageList& images, double left);
/// A plain label at a place in twips.
Label* addLabel(FormWindow& w, QWidget* parent, const QString& name, const QString& caption, const Twips::Rect& at);
void centreOnScreen(FormWindow& w);
/// The frame of a style window: the window, its cross, drag bar and the cross's pictures.
std::unique_ptr<cAdvWindGUIHandler> makeFrame(FormWindow* w, Image* cross, Label* titlebar, const ImageList& images);
/// A list in report view, without a tree's decoration.
QTreeWidget* reportList(QWidget* parent, const QString& name, const Twips::Rect& at);
/// The lists' and buttons' type, Verdana 8.25 (a sans-serif where it is missing).
QFont verdana();
/// Dresses a picture box as a help button: the "?" disc and a pointing hand, with the tip "Help".
void makeHelpButton(PictureBox& box);

} // namespace StyleWindowKit
