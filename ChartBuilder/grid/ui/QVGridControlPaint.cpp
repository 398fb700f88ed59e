// The grid widget's painting: the cells, the headers and the scroll bars' ranges.

#include "QVGridControl.h"
#include "QVGridControlShared.h"

#include "common/ui/modAPI.h"
#include "platform/vb/StepLog.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

using namespace QVGridControlShared;

namespace {

constexpr int kSortMarkRoom = 10;

/// A rectangle given by its edges, the right and bottom ones outside it.
QRect edges(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

/// The most characters of a text that are measured or drawn in a rectangle `width` pixels wide. A
/// character takes at least a pixel, so no more of the text could show; a cell holding megabytes
/// costs a repaint no more than a short one.
qsizetype shownLength(int width) {
    return qsizetype(std::max(width, 0)) + 2;
}

/// `cell` in `fill` inside a line of `line` along its edges: the pixels of a fill of `cell` and a
/// 1-pixel pen's outline of it, in two fills, as a pen's outline goes through Qt's stroker. A cell
/// is at least 5 pixels each way (the model refuses less), so the inside is never empty.
void fillOutlinedCell(QPainter& p, const QRect& cell, const QColor& fill, const QColor& line) {
    p.fillRect(cell, line);
    p.fillRect(cell.adjusted(1, 1, -1, -1), fill);
}

} // namespace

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
    p.drawText(rect, h | Qt::AlignTop | Qt::TextDontClip, text.left(shownLength(rect.width())));
    p.restore();
}

QString QVGridControl::FitCellText(int row, int col, QRect& rect, const QFontMetrics& metrics) const {
    const QString whole = m_model.Data(row, col);
    const qsizetype shown = shownLength(rect.width());
    QString text = whole.left(shown);
    // TrimAtNull: what follows a NUL is not shown. Otherwise a text longer than can show is cut,
    // and the cut text ends in "..." like any other that does not fit.
    bool cut = false;
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
        text.truncate(nul);
    else
        cut = whole.size() > shown;
    if (m_ui->commands().bUnicodeText())
        return text;
    const int available = rect.width();
    const QString ellipsis = QStringLiteral("...");
    QString fitted = text;
    if (cut || metrics.horizontalAdvance(text) > available) {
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
                fillOutlinedCell(p, QRect(x, y, w + 1, h + 1), color(fill), color(m_model.GridColor()));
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
    updateCells();
}

void QVGridControl::updateCells() {
    // The bars and the corner are children over the surface's edges that repaint themselves when
    // they change; a repaint of the whole widget would paint them again on every edit. The cells
    // are the one rectangle left of the vertical bar and above the horizontal one.
    const int right = m_scrVert->isVisible() ? m_scrVert->x() : width();
    const int bottom = m_scrHoriz->isVisible() ? m_scrHoriz->y() : height();
    update(QRect(0, 0, right, bottom));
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
