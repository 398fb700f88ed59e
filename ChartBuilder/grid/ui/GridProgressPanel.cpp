/*
 * Shows how far a long paste or import has got, in a frame laid over the grid, and passes on the
 * user's wish to stop it. The panel is built once, hidden, and a running command calls
 * showProgress for each update, which places, fills and reveals it. A click on the button emits
 * cancelRequested and leaves the panel visible; stopping the work and hiding the panel are up to
 * the code that listens.
 */
#include "GridProgressPanel.h"

#include "platform/forms/BusyGate.h"
#include "platform/forms/Twips.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

QRect twips(double left, double top, double width, double height) {
    return Twips::Rect{left, top, width, height}.toPixels();
}

} // namespace

GridProgressPanel::GridProgressPanel(QWidget* grid) : QFrame(grid) {
    setObjectName(QStringLiteral("frame1"));
    setFrameShape(QFrame::Box);
    // Opaque, so its caption never mixes with whatever lies under it.
    setAutoFillBackground(true);
    setGeometry(twips(45, 765, 4020, 1245));
    lblProcessing = new QLabel(QStringLiteral("Processing"), this);
    lblProcessing->setObjectName(QStringLiteral("lblProcessing"));
    lblProcessing->setTextFormat(Qt::PlainText);
    lblProcessing->move(Twips::toPixels(135), Twips::toPixels(45));
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setRange(0, 100);
    Progress->setGeometry(twips(135, 315, 3705, 375));
    cmdStop = new QPushButton(QStringLiteral("Cancel"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setGeometry(twips(2715, 780, 1125, 375));
    cmdStop->setFocusPolicy(Qt::NoFocus);
    // The one control that takes input while its paste or import runs.
    BusyGate::markStopControl(cmdStop);
    connect(cmdStop, &QPushButton::clicked, this, &GridProgressPanel::cancelRequested);
    hide();
}

void GridProgressPanel::showProgress(const QString& text, int percent) {
    if (QWidget* grid = parentWidget())
        move((grid->width() - width()) / 2, (grid->height() - height()) / 2);
    lblProcessing->setText(text);
    // No layout manages the label, so it must be resized here or a longer caption would be cut at
    // the previous width.
    lblProcessing->adjustSize();
    // QProgressBar ignores values outside its range, so 130 without the cap would leave the bar
    // where it was instead of filling it.
    Progress->setValue(percent > 100 ? 100 : percent);
    show();
    raise();
}

QString GridProgressPanel::text() const {
    return lblProcessing->text();
}

int GridProgressPanel::percent() const {
    return Progress->value();
}
