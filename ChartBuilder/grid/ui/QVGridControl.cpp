#include "QVGridControl.h"

#include "common/ui/CommonAPIs.h"
#include "itemwindows/ItemWindowOpener.h"
#include "common/ui/MouseWheelHookup.h"
#include "common/ui/modAPI.h"
#include "grid/GridNumberText.h"
#include "platform/forms/VbColor.h"
#include "platform/forms/VbKeys.h"
#include "platform/vb/EventPump.h"
#include "platform/vb/StepLog.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kDefaultWidth = 70;
constexpr int kDefaultHeight = 20;
constexpr int kSortMarkRoom = 10;
constexpr int32_t kHoverColor = 0xBBCACD;
constexpr int kSmallestDraggedWidth = 31;
// The parts' design sizes in pixels (twips / 15).
constexpr int kBarExtent = 17;
constexpr int kButtonWidth = 18;
constexpr int kButtonHeight = 14;
constexpr QPoint kEditorAway{-5000, -500};

QColor color(int32_t value) {
    return VbColor::toQColor(value);
}

/// The column or row at `pos` along one axis: 0 within the header (0..header), else the first of
/// `first`..`last` whose span, ends included, holds it; -1 for none. Only the spans up to `pos` are
/// walked.
template <typename Size> int indexAt(int pos, int header, int first, int last, Size size) {
    if (pos >= 0 && pos <= header)
        return 0;
    int start = header;
    for (int i = first; i <= last && start <= pos; ++i) {
        const int extent = size(i);
        if (pos >= start && pos <= start + extent)
            return i;
        start += extent;
    }
    return -1;
}

/// The column or row whose far border lies within 2 pixels of `pos`, -1 for none; `edge` takes the
/// near edge of the one found.
template <typename Size> int borderAt(int pos, int header, int first, int last, Size size, int& edge) {
    if (pos >= 0 && pos <= header + 2) {
        if (pos < header - 2)
            return -1;
        edge = 0;
        return 0;
    }
    int start = header;
    for (int i = first; i <= last && start <= pos; ++i) {
        const int extent = size(i);
        if (pos >= start && pos <= start + extent + 2) {
            if (pos < start + extent - 2)
                return -1;
            edge = start;
            return i;
        }
        start += extent;
    }
    return -1;
}

/// A rectangle given by its edges, the right and bottom ones outside it.
QRect edges(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

/// Pixels from the pointer, halves to even.
int roundPixel(double v) {
    return int(std::nearbyint(v));
}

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

    m_lblCorner = new QWidget(this);
    m_lblCorner->setObjectName(QStringLiteral("lblCorner"));
    m_lblCorner->setFocusPolicy(Qt::ClickFocus);
    m_lblCorner->setAutoFillBackground(true);
    m_lblCorner->resize(kBarExtent, kBarExtent);

    m_txtEdit = new QLineEdit(this);
    m_txtEdit->setObjectName(QStringLiteral("txtEdit"));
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
// Painting

QFont QVGridControl::cellFont(bool bold) const {
    const GridFont& f = m_model.Font();
    QFont font(f.Name);
    font.setPointSizeF(f.Size);
    font.setItalic(f.Italic);
    font.setBold(bold);
    return font;
}

void QVGridControl::ensureSurfaceSize() {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (m_surface.size() == size)
        return;
    // The image keeps what was drawn; new room shows the container colour until the next repaint.
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(color(m_model.BackColorContainer()));
    if (!m_surface.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, m_surface);
    }
    m_surface = std::move(grown);
}

void QVGridControl::drawText(QPainter& p, const QRect& rect, const QString& text, int align) {
    // Lines break only at line breaks; the text starts at the rectangle's top edge.
    const int h = align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft;
    p.save();
    p.setClipRect(rect);
    p.drawText(rect, h | Qt::AlignTop | Qt::TextDontClip, text);
    p.restore();
}

QString QVGridControl::FitCellText(int row, int col, QRect& rect, const QFontMetrics& metrics) const {
    QString text = m_model.Data(row, col);
    // TrimAtNull: what follows a NUL is not shown.
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
        text.truncate(nul);
    if (m_ui->commands().bUnicodeText())
        return text;
    const int available = rect.width();
    const QString ellipsis = QStringLiteral("...");
    QString fitted = text;
    if (metrics.horizontalAdvance(text) > available) {
        // The longest start that fits with "..." after it; a surrogate pair is never split.
        qsizetype lo = 0;
        qsizetype hi = text.size();
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (metrics.horizontalAdvance(text.left(mid) + ellipsis) <= available)
                lo = mid;
            else
                hi = mid - 1;
        }
        if (lo > 0 && text.at(lo - 1).isHighSurrogate())
            --lo;
        fitted = text.left(lo) + ellipsis;
    }
    rect.setWidth(std::min(available, metrics.horizontalAdvance(fitted) + 1));
    rect.setHeight(metrics.height());
    return fitted;
}

void QVGridControl::DrawCellBox(QPainter& p, QRect rect, int32_t lineColor, int32_t fillColor, bool bWithText, int row,
                                int col) {
    // The rectangle comes as edges; the box ends a pixel inside its right and bottom ones.
    QRect box = edges(rect.left(), rect.top(), rect.right(), rect.bottom());
    if (m_model.SelectedCol() == m_scrollCol)
        box.setLeft(box.left() + 1);
    if (row != 0 || !bWithText) {
        // A 2-pixel frame in the line colour around the fill.
        p.fillRect(box, color(lineColor));
        p.fillRect(box.adjusted(2, 2, -2, -2), color(fillColor));
    }
    if (row != 0 && bWithText) {
        p.setFont(cellFont(false));
        rect.setLeft(rect.left() + (m_model.SelectedCol() == 1 ? 4 : 3));
        rect.setTop(rect.top() + 1);
        const QString text = FitCellText(row, col, rect, QFontMetrics(p.font()));
        drawText(p, rect, text, 0);
    }
}

void QVGridControl::configureBar(QScrollBar* bar, int visibleCount, int last, int value) {
    const QSignalBlocker block(bar);
    if (visibleCount >= last) {
        bar->setEnabled(false);
        return;
    }
    bar->setEnabled(true);
    // The bar spans every row and column, also beyond 32,767: a 16-bit bar would leave the rows of a
    // large paste out of reach.
    bar->setRange(1, last);
    if (value >= bar->minimum() && value <= bar->maximum())
        bar->setValue(value);
    const int maximum = bar->maximum();
    bar->setSingleStep(maximum / 16 + 1);
    bar->setPageStep(maximum / 4 + 1);
}

void QVGridControl::DrawGrid() {
    if (m_model.bGridIsBusy())
        return;
    ensureSurfaceSize();
    QPainter p(&m_surface);
    const int surfaceW = m_surface.width();
    const int surfaceH = m_surface.height();
    p.fillRect(m_surface.rect(), color(m_model.BackColorContainer()));

    vb::skipOnError([&] {
        // Every repaint names the corner and the label column's header, whatever was stored there.
        if (m_model.Data(0, 0) != u"Count")
            m_model.setData(0, 0, QStringLiteral("Count"));
        if (m_model.Data(0, 1) != u"Data Labels")
            m_model.setData(0, 1, QStringLiteral("Data Labels"));
    });

    const int rows = m_model.Rows();
    const int cols = m_model.Cols();
    const int selRow = m_model.SelectedRow();
    const int selCol = m_model.SelectedCol();
    const int32_t backColor = m_model.BackColor();
    const int32_t foreColor = m_model.ForeColor();
    const int h0 = drawnHeight(0);
    const int w0 = drawnWidth(0);
    const QFont normal = cellFont(false);
    const QFont bold = cellFont(true);
    const QFontMetrics normalMetrics(normal);
    const QFontMetrics boldMetrics(bold);

    // Value and label cells.
    int y = h0;
    for (int r = m_scrollRow; r <= rows; ++r) {
        const int h = drawnHeight(r);
        int x = w0;
        for (int c = m_scrollCol; c <= cols; ++c) {
            const int w = drawnWidth(c);
            const bool isBold = m_model.FldFontBold(r, c);
            p.setFont(isBold ? bold : normal);
            const int32_t own = m_model.CellColor(r, c);
            int32_t fill = own;
            if (own == backColor && m_model.qvChartGroup() != 1 && m_model.CellColor(0, c) != backColor)
                fill = m_model.CellColor(0, c); // a value without a colour of its own shows its series'
            const int32_t textColor = foreColor == fill ? backColor : foreColor;
            if (r == selRow && c == selCol) {
                DrawCellBox(p, QRect(QPoint(x + 2, y + 2), QPoint(x + w, y + h)), textColor, fill, false, r, c);
            } else {
                p.fillRect(QRect(x, y, w + 1, h + 1), color(fill));
                p.setPen(color(m_model.GridColor()));
                p.setBrush(Qt::NoBrush);
                p.drawRect(x, y, w, h);
            }
            p.setFont(isBold ? bold : normal);
            p.setPen(color(textColor));
            QRect textRect = edges(x + 5, y + 3, x + w - 2, y + h - 2);
            const QString text = FitCellText(r, c, textRect, isBold ? boldMetrics : normalMetrics);
            drawText(p, textRect, text, 0);
            x += w;
            if (x > surfaceW)
                break;
        }
        y += h;
        if (y > surfaceH)
            break;
    }

    // The header row: column 0, then the visible columns.
    const bool sortMarkVisible = this->sortMarkVisible();
    p.setPen(color(m_model.ForeColorFixed()));
    int visibleCols = 0;
    int x = 0;
    for (int c = 0; c <= cols; c = (c == 0 ? m_scrollCol : c + 1)) {
        ++visibleCols;
        const int w = drawnWidth(c);
        const bool isBold = c == selCol && selCol != 0 && selRow != -1;
        p.setFont(isBold ? bold : normal);
        modAPI::DrawPushButtonFrame(p, x, 0, x + w, h0);
        p.setPen(color(m_model.ForeColorFixed()));
        QRect textRect = edges(x + 2, 2, x + w - 2, h0 - 2);
        x += w;
        const int align = m_model.FldAlign(0, c);
        if (align == 1 || align == 2) {
            drawText(p, textRect, m_model.Data(0, c), align);
        } else {
            if (sortMarkVisible && c == m_ui->commands().SortCol())
                textRect.setRight(textRect.right() - kSortMarkRoom);
            const QString text = FitCellText(0, c, textRect, isBold ? boldMetrics : normalMetrics);
            drawText(p, textRect, text, 0);
        }
        if (x > surfaceW - m_scrVert->width()) {
            --visibleCols;
            break;
        }
    }

    if (sortMarkVisible) {
        // The sort arrow inside the sorted column's header: up after an ascending sort.
        const int left = m_ui->commands().sortMarkLeft(m_scrollCol);
        const int top = GridCommands::kSortMarkTop;
        const bool up = m_ui->commands().SortImageIndex() == 1;
        const QPolygon arrow = up ? QPolygon({QPoint(left, top + 6), QPoint(left + 6, top + 6), QPoint(left + 3, top)})
                                  : QPolygon({QPoint(left, top), QPoint(left + 6, top), QPoint(left + 3, top + 6)});
        p.setPen(Qt::NoPen);
        p.setBrush(color(m_model.ForeColorFixed()));
        p.drawPolygon(arrow);
        p.setBrush(Qt::NoBrush);
    }

    // The row headers.
    int visibleRows = 0;
    y = h0;
    for (int r = m_scrollRow; r <= rows; ++r) {
        ++visibleRows;
        const int h = drawnHeight(r);
        p.setFont(m_model.FldFontBold(r, 0) ? bold : normal);
        modAPI::DrawPushButtonFrame(p, 0, y, w0, y + h);
        p.setPen(color(m_model.ForeColorFixed()));
        const QRect textRect = edges(2, y + 2, w0 - 2, y + h - 2);
        y += h;
        QString text;
        switch (m_model.RowFixedData()) {
        case 0:
            text = m_model.Data(r, 0);
            break;
        case 1:
            text = u' ' + QString::number(r);
            break;
        case 2:
            if (r == selRow)
                text = QStringLiteral("*");
            break;
        default:
            break;
        }
        drawText(p, textRect, text, m_model.FldAlign(r, 0));
        if (y > surfaceH - m_scrHoriz->height()) {
            --visibleRows;
            break;
        }
    }
    p.end();

    configureBar(m_scrHoriz, visibleCols - 1, cols, m_scrollCol);
    configureBar(m_scrVert, visibleRows, rows, m_scrollRow);
    update();
}

void QVGridControl::SelectCell(int row, int col) {
    if (col < m_scrollCol || (col == 1 && row == 0))
        return;
    if (col > m_model.Cols() || row > m_model.Rows())
        return;
    if (m_boldHeaderCol > m_model.Cols())
        m_boldHeaderCol = 0;
    vb::skipOnError([&] { m_model.clearFontBold(1, m_model.Rows(), 0, 0); });
    vb::skipOnError([&] { m_model.setFldFontBold(0, m_boldHeaderCol, false); });
    vb::skipOnError([&] { m_model.setFldFontBold(0, col, true); });
    vb::skipOnError([&] { m_model.setFldFontBold(row, 0, true); });
    m_boldHeaderCol = col;
    m_focusCol = col;
    m_focusRow = row;
    m_model.setSelectedCol(col);
    m_model.setSelectedRow(row);
}

void QVGridControl::ClearRangeOutline() {
    m_rangeStartCol = m_rangeEndCol = m_rangeStartRow = m_rangeEndRow = 0;
    m_bRangeSelected = false;
}

void QVGridControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
    if (m_guideVisible) {
        // The guide line inverts what lies under it.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        QPen pen(Qt::white, 2, Qt::DashLine);
        p.setPen(pen);
        p.drawLine(m_guideX, 0, m_guideX, height());
    }
}

// ---------------------------------------------------------------------------------------------
// Layout, scrolling, hit tests and hover

void QVGridControl::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    m_scrHoriz->setGeometry(-1, h - m_scrHoriz->height(), w - m_scrVert->width(), m_scrHoriz->height());
    m_scrVert->setGeometry(w - m_scrVert->width(), -1, m_scrVert->width(), h - m_scrHoriz->height());
    m_lblCorner->move(m_scrHoriz->width() - 1, m_scrVert->height() - 1);
    ensureSurfaceSize();
}

void QVGridControl::moveEditorAway() {
    m_txtEdit->move(kEditorAway);
}

void QVGridControl::scrHoriz_Change() {
    m_cmdbutton->hide();
    m_scrollCol = m_scrHoriz->value();
    hideEditor();
    moveEditorAway();
    m_lblCorner->setFocus(Qt::OtherFocusReason);
    DrawGrid(); // the sort mark follows its column
    if (m_scrHoriz->value() == m_scrHoriz->maximum())
        emit ScrollColumnsToEnd();
}

void QVGridControl::scrVert_Change() {
    m_cmdbutton->hide();
    m_scrollRow = m_scrVert->value();
    DrawGrid();
    hideEditor();
    moveEditorAway();
    m_lblCorner->setFocus(Qt::OtherFocusReason);
    SelectCell(m_model.SelectedRow(), m_model.SelectedCol());
    if (m_scrVert->value() == m_scrVert->maximum())
        emit ScrollRowsToEnd();
}

void QVGridControl::MouseWheel(int32_t& fwKeys, int32_t& zDelta, int32_t& xPos, int32_t& yPos) {
    if (QApplication::widgetAt(QPoint(xPos, yPos)) != this)
        return;
    QScrollBar* bar = fwKeys == 0 ? m_scrVert : m_scrHoriz;
    if (!bar->isEnabled())
        return;
    // The desktop's line count; one that is 0 or less scrolls a page.
    int lines = QApplication::wheelScrollLines();
    if (lines <= 0)
        lines = bar->pageStep();
    const int value = bar->value();
    if (zDelta < 0 && value < bar->maximum())
        setBarValue(bar, std::min(value + lines, bar->maximum()));
    else if (zDelta >= 0 && value > bar->minimum())
        setBarValue(bar, std::max(value - lines, bar->minimum()));
}

void QVGridControl::wheelEvent(QWheelEvent* event) {
    // The wheel reaches the grid through its hook; the event itself goes no further.
    event->accept();
}

int QVGridControl::ColumnAtX(int x) const {
    return indexAt(x, W(0), m_scrollCol, m_model.Cols(), [this](int c) { return W(c); });
}

int QVGridControl::RowAtY(int y) const {
    return indexAt(y, H(0), m_scrollRow, m_model.Rows(), [this](int r) { return H(r); });
}

int QVGridControl::ColumnBorderAtX(int x) {
    return borderAt(
        x, W(0), m_scrollCol, m_model.Cols(), [this](int c) { return W(c); }, m_borderColLeft);
}

int QVGridControl::RowBorderAtY(int y) {
    return borderAt(
        y, H(0), m_scrollRow, m_model.Rows(), [this](int r) { return H(r); }, m_borderRowTop);
}

QRect QVGridControl::cellRect(int row, int col) const {
    int left = W(0);
    for (int c = m_scrollCol; c < col; ++c)
        left += W(c);
    int top = 0;
    if (row != 0) {
        top = H(0);
        for (int r = m_scrollRow; r < row; ++r)
            top += H(r);
    }
    return QRect(QPoint(left + 2, top + 2), QPoint(left + W(col), top + H(row)));
}

void QVGridControl::TrackHoverCell(double x, double y) {
    // The pointer brings the keyboard, and with it the wheel, to the grid; a part of the grid that
    // has it (the editor) keeps it.
    QWidget* focus = QApplication::focusWidget();
    if (focus != this && !isAncestorOf(focus))
        setFocus(Qt::MouseFocusReason);
    const int px = roundPixel(x);
    const int py = roundPixel(y);
    const int border = ColumnBorderAtX(px);
    const int row = RowAtY(py);
    const int col = ColumnAtX(px);
    if (border != -1) {
        m_hoverCellRow = 0;
        m_hoverCellCol = 0;
        m_cmdbutton->hide();
        DrawGrid();
        return;
    }
    if (row == m_hoverCellRow && col == m_hoverCellCol)
        return;
    m_hoverCellRow = row;
    m_hoverCellCol = col;
    m_cmdbutton->hide();
    DrawGrid();
    if (row == -1 || col == -1 || col == 0 || (col == 1 && row == 0))
        return;
    QRect rect = cellRect(row, col);
    if (m_txtEdit->isVisible() && !m_editorTag.trimmed().isEmpty() &&
        m_editorTag.trimmed() == QStringLiteral("%1,%2").arg(row).arg(col))
        return;
    m_cmdbutton->move(rect.right() - (m_cmdbutton->width() + 2), rect.top() + 2);
    m_cmdbutton->show();
    m_cmdbutton->lower();
    m_cmdbutton->setProperty("Tag", QStringLiteral("%1,%2").arg(row).arg(col));
    if (row == m_model.SelectedRow() && col == m_model.SelectedCol())
        return;
    if (m_model.SelectedCol() == 1)
        rect.setLeft(rect.left() - 1);
    QPainter p(&m_surface);
    DrawCellBox(p, rect, kHoverColor, m_model.CellColor(row, col), true, row, col);
    p.end();
    update();
}

// ---------------------------------------------------------------------------------------------
// Keys

bool QVGridControl::focusNextPrevChild(bool) {
    // Tab and Shift+Tab are the grid's own keys; the focus never leaves it by them.
    return false;
}

bool QVGridControl::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The grid's clipboard keys are its own, not the window's shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void QVGridControl::keyPressEvent(QKeyEvent* event) {
    const int shift = VbKeys::shiftMask(*event);
    controlKeyDown(VbKeys::keyCode(event->key()), shift);
    // Ctrl with a letter is a control character, whatever text the platform puts on the event;
    // Ctrl with Alt is how some layouts type characters.
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool control = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    const int ascii = VbKeys::keyAscii(*event);
    if (ascii != 0 && !control)
        controlKeyPress(ascii, event->text());
    event->accept();
}

void QVGridControl::keyReleaseEvent(QKeyEvent* event) {
    // The grid's own key release does nothing.
    event->accept();
}

void QVGridControl::controlKeyDown(int keyCode, int shift) {
    m_lastKeyDown = keyCode;
    m_cmdbutton->hide();
    vb::skipOnError([&] { HandleGridKey(keyCode, shift); });
}

bool QVGridControl::stepBar(QScrollBar* bar, int delta) {
    const int target = bar->value() + delta;
    if (target < bar->minimum() || target > bar->maximum())
        return false;
    bar->setValue(target);
    return true;
}

void QVGridControl::setBarValue(QScrollBar* bar, int value) {
    if (value < bar->minimum() || value > bar->maximum())
        return;
    bar->setValue(value);
}

void QVGridControl::keepColumnVisible() {
    int acc = W(0);
    const int start = m_scrollCol;
    const int selRow = m_model.SelectedRow();
    const int last = std::min(m_model.SelectedCol() + 1, m_model.Cols());
    for (int k = start; k <= last; ++k) {
        vb::skipOnError([&] { acc += m_model.FldWidth(selRow, k) + 2; });
        if (acc >= width())
            stepBar(m_scrHoriz, 1);
    }
}

void QVGridControl::keepRowVisible() {
    int acc = H(0);
    const int start = m_scrollRow;
    const int selCol = m_model.SelectedCol();
    const int last = std::min(m_model.SelectedRow() + 1, m_model.Rows());
    for (int k = start; k <= last; ++k) {
        vb::skipOnError([&] { acc += m_model.FldHeight(k, selCol) + 2; });
        if (acc >= height())
            stepBar(m_scrVert, 1);
    }
}

void QVGridControl::moveTo(int col, int row) {
    m_model.setSelectedCol(col);
    m_model.setSelectedRow(row);
    m_anchorCol = col;
    m_anchorRow = row;
    SelectCell(row, col);
    m_txtEdit->setText(m_model.Data(row, col));
}

void QVGridControl::HandleGridKey(int keyCode, int shift) {
    const int selRow = m_model.SelectedRow();
    const int selCol = m_model.SelectedCol();
    const bool editing = m_txtEdit->isVisible();
    switch (keyCode) {
    case 37: // Left
        if (selRow == 0)
            return;
        if (m_scrollCol >= selCol && selCol > 1)
            stepBar(m_scrHoriz, -1);
        if (selCol <= 1 || editing)
            return;
        moveTo(selCol - 1, selRow);
        DrawGrid();
        return;
    case 39: // Right
        if (selRow == 0)
            return;
        keepColumnVisible();
        if (selCol < m_model.Cols()) {
            if (editing)
                return;
            moveTo(selCol + 1, selRow);
            DrawGrid();
        }
        return;
    case 38: // Up
        if (selRow == 0)
            return;
        if (m_scrollRow >= selRow && selRow > 1)
            stepBar(m_scrVert, -1);
        if (selRow < 2 || editing)
            return;
        hideEditor();
        moveTo(selCol, selRow - 1);
        DrawGrid();
        return;
    case 40: // Down
        if (selRow == 0)
            return;
        keepRowVisible();
        if (selRow < m_model.Rows()) {
            if (editing)
                return;
            moveTo(selCol, selRow + 1);
            DrawGrid();
        }
        return;
    case VbKeys::kKeyEscape:
        m_bRangeSelected = false;
        ClearRangeOutline();
        return;
    default:
        break;
    }
    if (keyCode == VbKeys::kKeyTab && shift == 0) {
        if (selRow == 0 || editing)
            return;
        keepColumnVisible();
        if (selRow < m_scrollRow)
            setBarValue(m_scrVert, selRow);
        if (selCol < m_model.Cols()) {
            m_model.setSelectedCol(selCol + 1);
            keepRowVisible();
            moveTo(selCol + 1, selRow);
            DrawGrid();
        } else if (selRow < m_model.Rows()) {
            setBarValue(m_scrHoriz, 1);
            m_model.setSelectedCol(1);
            m_model.setSelectedRow(selRow + 1);
            keepRowVisible();
            moveTo(1, selRow + 1);
            DrawGrid();
        }
        return;
    }
    if (keyCode == VbKeys::kKeyTab && shift == VbKeys::kShiftMask) {
        if (selRow == 0 || editing)
            return;
        if (m_scrollCol >= selCol && selCol >= 2)
            stepBar(m_scrHoriz, -1);
        if (selCol > 1) {
            if (m_scrollRow >= selRow && selRow > 1)
                stepBar(m_scrVert, -1);
            moveTo(selCol - 1, selRow);
            DrawGrid();
        } else if (selCol == 1 && selRow >= 2) {
            const int newRow = selRow - 1;
            if (m_scrollRow >= newRow && newRow > 1)
                stepBar(m_scrVert, -1);
            setBarValue(m_scrHoriz, m_scrHoriz->maximum() - 2);
            moveTo(m_model.Cols(), newRow);
            DrawGrid();
        }
        return;
    }
    if (m_model.bGridIsBusy())
        return;
    if (shift == VbKeys::kCtrlMask && keyCode == 67) {
        m_ui->commands().CopyToClipboard(selCol, selRow);
    } else if (shift == VbKeys::kCtrlMask && keyCode == 86) {
        m_ui->commands().PasteFromClipboard(selCol, selRow);
    } else if (shift == (VbKeys::kShiftMask | VbKeys::kCtrlMask) && keyCode == 86) {
        PasteFromOthersSource();
    }
    if (shift != 0)
        return;
    if (m_txtEdit->isVisible() || m_model.SelectedRow() <= 0 || m_model.SelectedCol() < m_scrollCol)
        return;
    if (keyCode == VbKeys::kKeyReturn || keyCode == 113) {
        SelectCell(m_model.SelectedRow(), m_model.SelectedCol());
        ShowCellEditor();
    }
}

void QVGridControl::controlKeyPress(int keyAscii, const QString& text) {
    if (m_txtEdit->isVisible() || keyAscii < 32)
        return;
    const int selRow = m_model.SelectedRow();
    if (selRow <= 0 || m_model.SelectedCol() < m_scrollCol)
        return;
    ShowCellEditor();
    m_editStartText = m_model.Data(selRow, m_model.SelectedCol());
    // Typing over a cell replaces its text; the cell keeps the old one until the key's release.
    m_txtEdit->setText(text.isEmpty() ? QString(QChar(keyAscii)) : text);
    m_txtEdit->deselect();
    m_txtEdit->end(false);
}

// ---------------------------------------------------------------------------------------------
// The editor

void QVGridControl::ShowCellEditor() {
    const int row = m_model.SelectedRow();
    const int col = m_model.SelectedCol();
    int left = W(0);
    for (int c = m_scrollCol; c < col; ++c)
        left += W(c);
    int top = H(0);
    for (int r = m_scrollRow; r < row; ++r)
        top += H(r);
    if (!m_model.Editable())
        return;
    int32_t fill = m_model.CellColor(row, col);
    if (fill == m_model.BackColor() && m_model.qvChartGroup() != 1 && m_model.CellColor(0, col) != m_model.BackColor())
        fill = m_model.CellColor(0, col);
    QPalette palette = m_txtEdit->palette();
    palette.setColor(QPalette::Base, color(fill));
    m_txtEdit->setPalette(palette);
    m_txtEdit->setGeometry(left + 5, top + 3, W(col) - 7, H(row) - 5);
    m_editStartText = m_model.Data(row, col);
    m_txtEdit->setText(m_editStartText);
    m_txtEdit->deselect();
    m_txtEdit->end(false);
    m_txtEdit->setFont(cellFont(false));
    m_txtEdit->show();
    m_txtEdit->setFocus(Qt::OtherFocusReason);
    m_cmdbutton->hide();
}

void QVGridControl::ShowHeaderEditor(int column) {
    int left = W(0);
    for (int c = m_scrollCol; c < column; ++c)
        left += W(c);
    m_txtEdit->setGeometry(left + 1, 1, W(column) - 1, m_model.FldHeight(0, column) - 1);
    m_txtEdit->setText(m_model.Data(0, column));
    m_txtEdit->selectAll();
    QFont font = cellFont(false);
    vb::skipOnError([&] {
        font.setFamily(m_model.FldFontName(0, column));
        font.setItalic(m_model.FldFontItalic(0, column));
        font.setUnderline(m_model.FldFontUnderline(0, column));
    });
    m_txtEdit->setFont(font);
    m_txtEdit->show();
    m_txtEdit->setFocus(Qt::OtherFocusReason);
    m_bHeaderEdit = true;
}

void QVGridControl::hideEditor() {
    // The editor's focus goes to the grid surface first, so that it never leaves the grid.
    if (m_txtEdit->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_txtEdit->hide();
    CommonAPIs::HideTextCaret(0);
}

bool QVGridControl::tagCell(int& row, int& col) const {
    const QStringList parts = m_editorTag.split(u',');
    if (parts.size() != 2)
        return false;
    bool rowOk = false;
    bool colOk = false;
    row = parts[0].trimmed().toInt(&rowOk);
    col = parts[1].trimmed().toInt(&colOk);
    return rowOk && colOk;
}

void QVGridControl::writeCell(int row, int col, const QString& text) {
    m_model.setData(row, col, text);
}

void QVGridControl::editorGotFocus() {
    m_editorTag = QStringLiteral("%1,%2").arg(m_model.SelectedRow()).arg(m_model.SelectedCol());
}

bool QVGridControl::editorKeyDown(int keyCode) {
    const int selRow = m_model.SelectedRow();
    const int selCol = m_model.SelectedCol();
    if (keyCode == 38) {
        if (selRow == 0)
            return false;
        if (m_scrollRow >= selRow && selRow > 1)
            stepBar(m_scrVert, -1);
        if (selRow < 2)
            return true;
        const QString text = m_txtEdit->text();
        hideEditor();
        writeCell(selRow, selCol, text);
        m_model.setSelectedRow(selRow - 1);
        m_anchorCol = selCol;
        m_anchorRow = selRow - 1;
        SelectCell(selRow - 1, selCol);
        DrawGrid();
        return true;
    }
    if (keyCode == 40) {
        if (selRow == 0)
            return false;
        keepRowVisible();
        if (selRow >= m_model.Rows())
            return true;
        const QString text = m_txtEdit->text();
        hideEditor();
        writeCell(selRow, selCol, text);
        m_model.setSelectedRow(selRow + 1);
        m_anchorCol = selCol;
        m_anchorRow = selRow + 1;
        SelectCell(selRow + 1, selCol);
        DrawGrid();
        return true;
    }
    return false;
}

bool QVGridControl::editorKeyPress(int keyAscii) {
    if (keyAscii == VbKeys::kKeyReturn || keyAscii == VbKeys::kKeyEscape) {
        m_lastKeyDown = 0;
        return true;
    }
    return false;
}

void QVGridControl::editorKeyUp(int keyCode) {
    int tagRow = 0;
    int tagCol = 0;
    if (!tagCell(tagRow, tagCol))
        return;
    m_model.setSelectedRow(tagRow);
    m_model.setSelectedCol(tagCol);
    if (m_lastKeyDown == VbKeys::kKeyReturn) {
        // The release of the Enter that opened the editor.
        m_lastKeyDown = 0;
        return;
    }
    if (keyCode == VbKeys::kKeyReturn) {
        if (tagCol >= 2) {
            writeCell(tagRow, tagCol, m_txtEdit->text());
            hideEditor();
            m_model.setSelectedRow(m_bHeaderEdit ? tagRow + 1 : tagRow);
            m_model.setSelectedCol(tagCol);
            DrawGrid();
            m_bHeaderEdit = false;
        } else {
            hideEditor();
            m_model.setSelectedRow(tagRow);
            m_model.setSelectedCol(tagCol);
            DrawGrid();
        }
        return;
    }
    if (keyCode == VbKeys::kKeyEscape) {
        m_txtEdit->setText(m_editStartText);
        writeCell(tagRow, tagCol, m_editStartText);
        hideEditor();
        m_model.setSelectedRow(tagRow);
        m_model.setSelectedCol(tagCol);
        DrawGrid();
        return;
    }
    if (keyCode >= 37 && keyCode <= 40)
        return;
    const int selRow = m_model.SelectedRow();
    const int selCol = m_model.SelectedCol();
    if (m_startTextRow != selRow || m_startTextCol != selCol) {
        m_editStartText = m_model.Data(selRow, selCol);
        m_startTextRow = selRow;
        m_startTextCol = selCol;
    }
    writeCell(selRow, selCol, m_txtEdit->text());
    if (m_model.AutoAddNextRow() && selRow == m_model.Rows() && selCol == m_model.Cols())
        m_model.AddRow();
    emit ChangeData(selRow, selCol);
}

void QVGridControl::editorLostFocus() {
    int tagRow = 0;
    int tagCol = 0;
    const bool tagged = tagCell(tagRow, tagCol);
    if (tagged && m_txtEdit->text() != m_editStartText) {
        writeCell(tagRow, tagCol, m_txtEdit->text());
        DrawGrid();
    }
    if (!m_tabHeld)
        return;
    m_txtEdit->hide();
    CommonAPIs::HideTextCaret(0);
    const int selRow = m_model.SelectedRow();
    const int selCol = m_model.SelectedCol();
    if (selCol < m_model.Cols()) {
        m_model.setSelectedCol(selCol + 1);
    } else if (selRow < m_model.Rows()) {
        m_model.setSelectedRow(selRow + 1);
        m_model.setSelectedCol(1);
    }
    m_editStartText = m_model.Data(m_model.SelectedRow(), m_model.SelectedCol());
    DrawGrid();
}

bool QVGridControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scrHoriz || watched == m_scrVert)
        return event->type() == QEvent::Wheel;
    if (watched != m_txtEdit)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Every key in the editor is the grid's first, the window's shortcuts come after.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = VbKeys::keyCode(key->key());
        const int shift = VbKeys::shiftMask(*key);
        // The grid's own handling first, as for every key in the grid.
        controlKeyDown(code, shift);
        if (code == VbKeys::kKeyTab) {
            // Tab leaves the editor for the grid surface, committing and moving on.
            m_tabHeld = true;
            setFocus(Qt::TabFocusReason);
            m_tabHeld = false;
            return true;
        }
        if (!m_txtEdit->isVisible())
            return true;
        bool swallowed = false;
        vb::skipOnError([&] { swallowed = editorKeyDown(code); });
        if (swallowed)
            return true;
        const int ascii = VbKeys::keyAscii(*key);
        if (ascii != 0 && editorKeyPress(ascii))
            return true;
        return false;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            return true;
        vb::skipOnError([&] { editorKeyUp(VbKeys::keyCode(key->key())); });
        return false;
    }
    case QEvent::FocusIn:
        editorGotFocus();
        return false;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or a pop-up over the window does not take the text from the editor.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            vb::skipOnError([this] { editorLostFocus(); });
        return false;
    }
    default:
        return false;
    }
}

bool QVGridControl::CleanNumericText(const QString& text, QString& cleaned, bool bCheckEditorColumn) {
    int tagRow = 0;
    int tagCol = 0;
    if (bCheckEditorColumn && tagCell(tagRow, tagCol) && tagCol < 2)
        return true;
    const std::optional<QString> kept = GridNumberText::cleanNumber(text, vb::NumberFormat::system());
    if (!kept)
        return false;
    // Without a wizard (or its dictionary) only the recording of the separators is skipped.
    const std::optional<vb::AttributeDictionaryPtr> element = m_ui->chartElement();
    if (element && *element)
        GridNumberText::recordSeparators(**element, GridNumberText::decimalSeparatorOf(*kept));
    cleaned = *kept;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Mouse

void QVGridControl::mousePressEvent(QMouseEvent* event) {
    const int button = VbKeys::buttonMask(event->button());
    const int shift = VbKeys::shiftMask(event->modifiers());
    const double x = event->position().x();
    const double y = event->position().y();
    event->accept();
    m_bPressClosedEditor = false;
    if (button == VbKeys::kLeftButton && (m_hoverBorderCol != -1 || m_hoverBorderRow != -1)) {
        if (m_model.Sizable())
            m_bResizing = true;
        m_txtEdit->hide();
        return;
    }
    if (m_txtEdit->isVisible()) {
        int tagRow = 0;
        int tagCol = 0;
        if (tagCell(tagRow, tagCol)) {
            if (tagRow >= 1) {
                writeCell(tagRow, tagCol, m_txtEdit->text());
                hideEditor();
                m_bPressClosedEditor = true;
                DrawGrid();
            } else if (tagCol >= 2 && !m_model.bNumberCheck()) {
                writeCell(tagRow, tagCol, m_txtEdit->text());
                moveEditorAway();
                hideEditor();
                m_bPressClosedEditor = true;
                DrawGrid();
            } else if (tagCol >= 2) {
                QString cleaned;
                if (CleanNumericText(m_txtEdit->text(), cleaned, true)) {
                    writeCell(tagRow, tagCol, cleaned);
                    hideEditor();
                    m_bPressClosedEditor = true;
                    DrawGrid();
                } else {
                    m_model.setSelectedRow(tagRow);
                    m_model.setSelectedCol(tagCol);
                    m_bPressClosedEditor = false;
                    return;
                }
            }
        }
    }
    hideEditor();
    const int selRow = RowAtY(roundPixel(y));
    const int selCol = ColumnAtX(roundPixel(x));
    m_model.setSelectedRow(selRow);
    m_model.setSelectedCol(selCol);
    if (button == VbKeys::kLeftButton && selCol == -1)
        return;
    m_bHeaderEdit = false;
    const int pCol = selRow > 0 ? selCol : 0;
    const int pRow = selRow > 0 ? selRow : 0;
    if (m_anchorCol != selCol)
        vb::skipOnError([&] { m_model.clearFontBold(0, 0, 0, m_model.Cols()); });
    if (m_anchorRow != selRow && selRow != -1)
        vb::skipOnError([&] { m_model.clearFontBold(0, m_model.Rows(), 0, 0); });
    if (button == VbKeys::kRightButton) {
        if (!m_bRangeSelected) {
            m_anchorCol = pCol;
            m_anchorRow = pRow;
            SelectCell(pRow, pCol);
            DrawGrid();
        }
        m_ui->ShowContextMenu(mapToGlobal(QPoint(roundPixel(x), roundPixel(y))));
        return;
    }
    if (button == VbKeys::kLeftButton && selRow > 0) {
        m_anchorCol = pCol;
        m_anchorRow = pRow;
        SelectCell(pRow, pCol);
        DrawGrid();
    }
    emit MouseDown(button, shift, float(x), float(y));
}

void QVGridControl::mouseMoveEvent(QMouseEvent* event) {
    const int buttons = VbKeys::buttonMask(event->buttons());
    const int shift = VbKeys::shiftMask(event->modifiers());
    const double x = event->position().x();
    const double y = event->position().y();
    const int px = roundPixel(x);
    const int py = roundPixel(y);
    m_lastMouseX = px;
    m_lastMouseY = py;
    vb::skipOnError([&] { TrackHoverCell(x, y); });
    if (m_model.bGridIsBusy())
        return;
    if (buttons == 0) {
        unsetCursor();
        m_hoverBorderCol = ColumnBorderAtX(px);
        m_hoverBorderRow = RowBorderAtY(py);
    }
    if (m_txtEdit->isVisible() || (buttons & VbKeys::kRightButton))
        return;
    const int r = RowAtY(py);
    if (!m_bResizing) {
        m_hoverBorderCol = ColumnBorderAtX(px);
        m_hoverBorderRow = RowBorderAtY(py);
        if (r >= 0 && m_hoverBorderCol >= 0) {
            setCursor(Qt::SizeHorCursor);
            m_hoverBorderRow = -1;
        } else if (m_hoverBorderRow < 0) {
            unsetCursor();
        }
    } else {
        const bool sizingPointer = testAttribute(Qt::WA_SetCursor) && cursor().shape() != Qt::ArrowCursor;
        if (m_guideVisible || (r >= 0 && m_hoverBorderCol >= 0 && sizingPointer)) {
            m_guideX = px;
            m_guideVisible = true;
            if (px - m_borderColLeft >= kSmallestDraggedWidth)
                vb::skipOnError([&] { m_model.setFldWidth(0, m_hoverBorderCol, px - m_borderColLeft); });
            ClearSortMark(m_hoverBorderCol);
            DrawGrid();
        }
        if (px > width() && m_hoverBorderCol >= 0) {
            vb::skipOnError(
                [&] { m_model.setFldWidth(0, m_hoverBorderCol, px - m_borderColLeft - m_scrVert->width() - 10); });
            DrawGrid();
            m_bResizing = false;
        }
        if (py > height() && m_hoverBorderRow >= 0) {
            vb::skipOnError(
                [&] { m_model.setFldHeight(m_hoverBorderRow, 0, py - m_borderRowTop - m_scrHoriz->height() - 10); });
            DrawGrid();
            m_bResizing = false;
        }
    }
    emit MouseMove(buttons, shift, float(x), float(y));
}

void QVGridControl::mouseReleaseEvent(QMouseEvent* event) {
    const int button = VbKeys::buttonMask(event->button());
    const int shift = VbKeys::shiftMask(event->modifiers());
    const double x = event->position().x();
    const double y = event->position().y();
    const int px = roundPixel(x);
    const int py = roundPixel(y);
    event->accept();
    bool finishDrag = false;
    if (m_bSortMarkHidden) {
        // The mark comes back where it showed before the drag.
        m_bSortMarkHidden = false;
        SelectCell(m_anchorRow, m_anchorCol);
        finishDrag = true;
    }
    if (m_model.SelectedRow() != 0) {
        if (m_anchorRow <= 0 || m_anchorCol <= 0) {
            m_anchorRow = RowAtY(py);
            m_anchorCol = ColumnAtX(px);
        }
        SelectCell(m_anchorRow, m_anchorCol);
    }
    if (finishDrag) {
        if (m_hoverBorderCol >= 0 && px - m_borderColLeft > kSmallestDraggedWidth)
            vb::skipOnError([&] { m_model.setFldWidth(0, m_hoverBorderCol, px - m_borderColLeft); });
        if (px > width() && m_hoverBorderCol >= 0)
            vb::skipOnError(
                [&] { m_model.setFldWidth(0, m_hoverBorderCol, px - m_borderColLeft - m_scrVert->width() - 10); });
        m_bResizing = false;
        m_guideVisible = false;
        update();
    }
    if (button == VbKeys::kLeftButton) {
        m_rangeEndCol = ColumnAtX(px);
        m_rangeEndRow = RowAtY(py);
        m_bRangeSelected = false;
        if (m_rangeEndCol == m_model.SelectedCol() && m_rangeEndRow == m_model.SelectedRow())
            ClearRangeOutline();
    }
    FinishMouseUp(button, shift, x, y);
}

void QVGridControl::FinishMouseUp(int button, int shift, double x, double y) {
    const int selRow = m_model.SelectedRow();
    const int selCol = m_model.SelectedCol();
    if (selRow == -1 || selRow == 0 || selCol == -1)
        return;
    if (button == VbKeys::kLeftButton) {
        ScrollSelectionIntoView();
        m_bResizing = false;
        if (m_guideVisible) {
            m_guideVisible = false;
            update();
        }
        if (!m_bPressClosedEditor) {
            m_txtEdit->selectAll();
            return;
        }
        hideEditor();
        DrawGrid();
    }
    if (m_model.SelectedRow() > 0 && m_model.SelectedCol() > 0)
        m_editStartText = m_model.Data(m_model.SelectedRow(), m_model.SelectedCol());
    emit MouseUp(button, shift, float(x), float(y));
}

void QVGridControl::ScrollSelectionIntoView() {
    const int selRow = m_model.SelectedRow();
    const int selCol = m_model.SelectedCol();
    if (selCol > m_model.Cols() || selRow > m_model.Rows())
        return;
    int acc = W(0);
    const int firstCol = m_scrollCol;
    for (int k = firstCol; k <= selCol && selRow != -1; ++k) {
        vb::skipOnError([&] { acc += m_model.FldWidth(selRow, k) + 2; });
        if (acc >= width())
            stepBar(m_scrHoriz, 1);
    }
    acc = H(0);
    const int firstRow = m_scrollRow;
    for (int k = firstRow; k <= selRow && selCol != -1; ++k) {
        vb::skipOnError([&] { acc += m_model.FldHeight(k, selCol) + 2; });
        if (acc >= height())
            stepBar(m_scrVert, 1);
    }
}

void QVGridControl::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click is no second press: the first press has selected the cell.
    event->accept();
    vb::skipOnError([this] { controlDblClick(); });
}

void QVGridControl::controlDblClick() {
    if (m_txtEdit->isVisible()) {
        emit DblClick();
        return;
    }
    const int row = RowAtY(m_lastMouseY);
    const int col = ColumnAtX(m_lastMouseX);
    if (col == 0 || col == -1 || row == -1 || (col == 1 && row == 0))
        return;
    if (m_hoverBorderRow != -1 || m_hoverBorderCol != -1)
        return;
    if (col > 1 && row == 0) {
        unsetCursor();
        m_editStartText = m_model.Data(0, col);
        m_editorTag = QStringLiteral("0,%1").arg(col);
        ShowHeaderEditor(col);
        return;
    }
    ShowCellEditor();
    m_editStartText = m_txtEdit->text();
    emit DblClick();
}

bool QVGridControl::sortMarkVisible() const {
    return m_ui->commands().bSorted() && !m_bSortMarkHidden && m_ui->commands().sortMarkLeft(m_scrollCol) >= 0;
}

void QVGridControl::ClearSortMark(int) {
    m_bSortMarkHidden = true;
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
