// The grid widget: its parts, its sizes, the focus and the model's notices.

#include "QVGridControl.h"
#include "QVGridControlShared.h"

#include "common/ui/CommonAPIs.h"
#include "ItemWindowOpener.h"
#include "common/ui/MouseWheelHookup.h"
#include "platform/forms/BusyGate.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/EventPump.h"
#include "platform/vb/StepLog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

using namespace QVGridControlShared;

namespace {

constexpr int kDefaultWidth = 70;
constexpr int kDefaultHeight = 20;
// The parts' design sizes in pixels (twips / 15).
constexpr int kBarExtent = 17;
// The box between the bars is larger than the square they leave (855 x 735 twips); what lies
// beyond the grid's edges is cut off, and the box reaches the last column and row of pixels.
constexpr int kCornerWidth = 57;
constexpr int kCornerHeight = 49;
constexpr int kButtonWidth = 18;
constexpr int kButtonHeight = 14;

/// The box between the scroll bars. It fills itself instead of through Qt's background fill: Qt
/// cuts a child it fills out of its parent's repaints, and the box's corner pixel over the cells
/// would then turn every repaint of the cells into two rectangles, which the raster engine clips
/// scan line by scan line (through its thread pool) instead of copying the surface.
class CornerBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette().brush(backgroundRole())); }
};

} // namespace

QVGridControl::QVGridControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("QVGridControl1"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_KeyCompression, false);

    m_scrHoriz = new QScrollBar(Qt::Horizontal, this);
    m_scrHoriz->setObjectName(QStringLiteral("scrHoriz"));
    m_scrVert = new QScrollBar(Qt::Vertical, this);
    m_scrVert->setObjectName(QStringLiteral("scrVert"));
    for (QScrollBar* bar : {m_scrHoriz, m_scrVert}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setRange(1, 1);
        bar->installEventFilter(this); // the wheel scrolls through the grid only
    }
    m_scrHoriz->setFixedHeight(kBarExtent);
    m_scrVert->setFixedWidth(kBarExtent);
    connect(m_scrHoriz, &QScrollBar::valueChanged, this, [this] { vb::skipOnError([this] { scrHoriz_Change(); }); });
    connect(m_scrVert, &QScrollBar::valueChanged, this, [this] { vb::skipOnError([this] { scrVert_Change(); }); });

    m_lblCorner = new CornerBox(this);
    m_lblCorner->setObjectName(QStringLiteral("lblCorner"));
    m_lblCorner->setFocusPolicy(Qt::ClickFocus);
    m_lblCorner->resize(kCornerWidth, kCornerHeight);

    m_txtEdit = new QLineEdit(this);
    m_txtEdit->setObjectName(QStringLiteral("txtEdit"));
    // A cell holds a text of any length: QLineEdit's default cap would cut a long label silently.
    m_txtEdit->setMaxLength(TextBox::kNoLengthCap);
    // A cell holds what a chart can hold, as a text box does: the rest is left out and said.
    TextBox::keepXmlCharactersOnly(m_txtEdit);
    m_txtEdit->setFrame(false);
    m_txtEdit->setTextMargins(0, 0, 0, 0);
    m_txtEdit->setContentsMargins(0, 0, 0, 0);
    m_txtEdit->hide();
    m_txtEdit->installEventFilter(this);

    m_cmdbutton = new QPushButton(QStringLiteral("..."), this);
    m_cmdbutton->setObjectName(QStringLiteral("cmdbutton"));
    m_cmdbutton->setFocusPolicy(Qt::NoFocus);
    m_cmdbutton->resize(kButtonWidth, kButtonHeight);
    m_cmdbutton->hide();
    // The button selects its cell and runs "Properties" on it.
    connect(m_cmdbutton, &QPushButton::clicked, this, [this] {
        bool rowOk = false;
        bool colOk = false;
        const QStringList parts = m_cmdbutton->property("Tag").toString().split(u',');
        if (parts.size() != 2)
            return;
        const int row = parts[0].toInt(&rowOk);
        const int col = parts[1].toInt(&colOk);
        if (!rowOk || !colOk)
            return;
        m_model.setSelectedRow(row);
        m_model.setSelectedCol(col);
        SelectCell(row, col);
        DrawGrid();
        vb::EventPump::doEvents();
        m_itemWindows->runMenuItem(GridMenuState::Item::mnuProperties);
    });

    m_model.applyWizardSettings();
    m_model.setBusyRefusal([] { BusyGate::refuse(); });
    m_ui = new GridCommandUi(m_model, this);
    m_itemWindows = new ItemWindowOpener(*this);
    connect(m_ui, &GridCommandUi::propertyItemChosen, m_itemWindows, &ItemWindowOpener::runMenuItem);
    connect(m_ui, &GridCommandUi::progressShown, this, &QVGridControl::progressShown);
    connect(m_ui, &GridCommandUi::progressHidden, this, &QVGridControl::progressHidden);
    connect(&m_model, &GridModel::repaintRequested, this, &QVGridControl::DrawGrid);
    connect(&m_model, &GridModel::gridReset, this, &QVGridControl::onGridReset);
    connect(&m_model, &GridModel::editorHideRequested, this, &QVGridControl::hideEditor);
    connect(&m_model, &GridModel::propertyChanged, this, &QVGridControl::onModelPropertyChanged);
    connect(qApp, &QApplication::focusChanged, this, &QVGridControl::focusChangedIn);
}

QVGridControl::~QVGridControl() {
    // The wheel hook points at this grid; it must not outlive it.
    if (m_wheelHooked)
        MouseWheelHookup::UnhookMouseWheel();
    disconnect(qApp, &QApplication::focusChanged, this, &QVGridControl::focusChangedIn);
}

void QVGridControl::PasteFromOthersSource() {
    m_ui->pasteSpecial();
}

// ---------------------------------------------------------------------------------------------
// Sizes

int QVGridControl::W(int col) const {
    return m_model.FldWidth(0, col);
}

int QVGridControl::H(int row) const {
    return m_model.FldHeight(row, 0);
}

int QVGridControl::drawnWidth(int col) {
    if (W(col) == 0)
        m_model.setFldWidth(0, col, kDefaultWidth);
    return W(col);
}

int QVGridControl::drawnHeight(int row) {
    if (H(row) == 0)
        m_model.setFldHeight(row, 0, kDefaultHeight);
    return H(row);
}

// ---------------------------------------------------------------------------------------------
// Focus

void QVGridControl::focusChangedIn(QWidget* old, QWidget* now) {
    // The application losing the foreground is no move of the focus out of the grid.
    if (!now)
        return;
    const bool wasIn = old && (old == this || isAncestorOf(old));
    const bool isIn = now == this || isAncestorOf(now);
    if (!wasIn && isIn)
        EnterFocus();
    else if (wasIn && !isIn)
        ExitFocus();
}

void QVGridControl::EnterFocus() {
    MouseWheelHookup::HookMouseWheel(this, this);
    m_wheelHooked = true;
}

void QVGridControl::ExitFocus() {
    MouseWheelHookup::UnhookMouseWheel();
    m_wheelHooked = false;
    m_cmdbutton->hide();
    m_txtEdit->hide();
    CommonAPIs::HideTextCaret(0);
}

// ---------------------------------------------------------------------------------------------
// The model's notices

void QVGridControl::onModelPropertyChanged(const QString& name) {
    if (name == u"Rows" || name == u"Cols") {
        // A new store shows from its first row and column.
        m_scrollCol = 1;
        m_scrollRow = 1;
    } else if (name == u"Editable" && !m_model.Editable()) {
        m_txtEdit->hide();
        CommonAPIs::HideTextCaret(0);
        moveEditorAway();
    } else if (name == u"Font") {
        DrawGrid();
    }
}

void QVGridControl::progressShown() {
    // The cells stay blank until a repaint runs with the grid no longer busy.
    ensureSurfaceSize();
    m_surface.fill(color(m_model.BackColorContainer()));
    for (QWidget* child : {static_cast<QWidget*>(m_scrHoriz), static_cast<QWidget*>(m_scrVert), m_lblCorner})
        child->hide();
    update();
}

void QVGridControl::progressHidden() {
    for (QWidget* child : {static_cast<QWidget*>(m_scrHoriz), static_cast<QWidget*>(m_scrVert), m_lblCorner})
        child->show();
}

void QVGridControl::onGridReset() {
    ClearRangeOutline();
    hideEditor();
    m_txtEdit->clear();
    m_editStartText.clear();
    m_scrollCol = 1;
    m_scrollRow = 1;
}
