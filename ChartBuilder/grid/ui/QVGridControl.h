#pragma once
// The data grid on the wizard's data screen: a view and controller over the headless cell model.
// It paints the visible cells onto its own image, scrolls by whole rows and columns, tracks the
// cell under the pointer, edits a cell in place and turns keys and mouse into model writes; the
// data commands (clipboard, paste special, context menu, sorting) run through its GridCommandUi.
//
//   QVGridControl ──owns──> GridModel (cells, flags, chart XML)
//        │ ├─ m_surface: the last full repaint, plus at most one hover box
//        │ ├─ children: scrHoriz, scrVert, lblCorner, txtEdit (the editor), cmdbutton ("...")
//        │ └─ GridCommandUi: context menu, panels, paste special, the sort state
//        └──repaintRequested / gridReset / propertyChanged <── GridModel
//
// Cost: a repaint, a hit test and the hover tracking walk only the rows and columns on screen;
// the selection's header marks walk the row headers once.

#include "common/ui/MouseWheelTarget.h"
#include "grid/GridModel.h"
#include "GridCommandUi.h"
#include "IWizardGrid.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <optional>

class ItemWindowOpener;
class QLineEdit;
class QPushButton;
class QScrollBar;

class QVGridControl final : public QWidget, public IWizardGrid, public MouseWheelTarget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QVGridControl)
public:
    /// A grid with the wizard data screen's settings over a new model of four cells.
    explicit QVGridControl(QWidget* parent = nullptr);
    ~QVGridControl() override;

    // ---- IWizardGrid ---------------------------------------------------------------------------

    QWidget* widget() override { return this; }
    IGridModel& model() override { return m_model; }
    GridModel& gridModel() { return m_model; }
    void PasteFromOthersSource() override;

    /// The data commands, their menu and panels.
    GridCommandUi& commandUi() { return *m_ui; }
    /// The item property windows' openers and the series and line commands.
    ItemWindowOpener& itemWindows() { return *m_itemWindows; }

    // ---- Painting and selection (also for the property windows and the data commands) ----------

    /// Repaints the visible cells, the headers and the scroll bars' ranges; nothing while the
    /// model is busy.
    void DrawGrid();
    /// Makes (row, col) the selected cell with its header marks; no repaint. A column left of
    /// the first visible one, or the "Data Labels" header, changes nothing.
    void SelectCell(int row, int col);
    /// The last repaint as it shows.
    const QImage& surface() const { return m_surface; }

    // ---- Scrolling and hit tests ---------------------------------------------------------------

    /// The first visible column and row of 1..Cols and 1..Rows.
    int ScrollCol() const { return m_scrollCol; }
    int ScrollRow() const { return m_scrollRow; }
    void scrHoriz_Change();
    void scrVert_Change();
    /// One notch of the wheel at screen point (xPos, yPos): the line count of the desktop (a page
    /// where it is 0 or less) down or up, across with any key or button held; nothing unless the
    /// point lies on the grid's own surface.
    void MouseWheel(int32_t& fwKeys, int32_t& zDelta, int32_t& xPos, int32_t& yPos) override;
    /// The column or row at a pixel (0 for the headers), -1 for none; a pixel on a line belongs
    /// to the cell left of or above it.
    int ColumnAtX(int x) const;
    int RowAtY(int y) const;
    /// The column or row whose right or bottom border lies within 2 pixels, -1 for none.
    int ColumnBorderAtX(int x);
    int RowBorderAtY(int y);
    /// The cell the pointer was last over (0, 0 after a border).
    int HoverCellRow() const { return m_hoverCellRow; }
    int HoverCellCol() const { return m_hoverCellCol; }

    // ---- Editing -------------------------------------------------------------------------------

    /// The in-place editor and the hover button.
    QLineEdit* txtEdit() const { return m_txtEdit; }
    QPushButton* cmdbutton() const { return m_cmdbutton; }
    /// The cell's text when editing began; Esc writes it back.
    QString EditStartText() const { return m_editStartText; }
    /// Keeps the digits, signs and separators of `text`; when that reads as a number (as the user
    /// writes numbers), `cleaned` takes it in the form the chart writes its values in and the
    /// result is true.
    /// With `bCheckEditorColumn`, a label or row-header cell in the editor is left alone (true).
    bool CleanNumericText(const QString& text, QString& cleaned, bool bCheckEditorColumn);

    // ---- The sort mark -------------------------------------------------------------------------

    /// The sorted column's mark shows: rows were sorted, its column is on screen and no column
    /// border is being dragged.
    bool sortMarkVisible() const;
    /// Hides the mark while a column border is dragged; the release shows it again if it showed.
    void ClearSortMark(int col);

signals:
    /// A key release stored the editor's text into the cell (row, column).
    void ChangeData(int ChangedRow, int ChangedColumn);
    void DblClick();
    /// Button and Shift as masks (left 1, right 2, middle 4; Shift 1, Ctrl 2, Alt 4), pixels.
    void MouseDown(int Button, int Shift, float x, float y);
    void MouseUp(int Button, int Shift, float x, float y);
    void MouseMove(int Button, int Shift, float x, float y);
    void ScrollColumnsToEnd();
    void ScrollRowsToEnd();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Sizes as drawn and as stored: W(n) the width of column n, H(n) the height of row n.
    int W(int col) const;
    int H(int row) const;
    int drawnWidth(int col);
    int drawnHeight(int row);

    // Painting.
    void DrawCellBox(QPainter& p, QRect rect, int32_t lineColor, int32_t fillColor, bool bWithText, int row, int col);
    QString FitCellText(int row, int col, QRect& rect, const QFontMetrics& metrics) const;
    void ClearRangeOutline();
    void drawText(QPainter& p, const QRect& rect, const QString& text, int align);
    void configureBar(QScrollBar* bar, int visibleCount, int last, int value);

    // Hover.
    void TrackHoverCell(double x, double y);
    QRect cellRect(int row, int col) const;

    // Keys.
    void controlKeyDown(int keyCode, int shift);
    void HandleGridKey(int keyCode, int shift);
    void controlKeyPress(int keyAscii, const QString& text);
    void keepColumnVisible();
    void keepRowVisible();
    void moveTo(int col, int row);
    bool stepBar(QScrollBar* bar, int delta);
    void setBarValue(QScrollBar* bar, int value);

    // The editor.
    /// Opens the editor on the selected cell's text; false, with a notice, when the text is too
    /// long to edit (TextBox::kLongestEdited): it stays whole in the cell. With `typed`, the editor
    /// opens on that text instead, replacing the cell's.
    bool ShowCellEditor(const std::optional<QString>& typed = std::nullopt);
    void ShowHeaderEditor(int column);
    void hideEditor();
    void moveEditorAway();
    bool editorKeyDown(int keyCode);
    bool editorKeyPress(int keyAscii);
    void editorKeyUp(int keyCode);
    void editorGotFocus();
    void editorLostFocus();
    bool tagCell(int& row, int& col) const;
    void writeCell(int row, int col, const QString& text);

    // Mouse.
    void FinishMouseUp(int button, int shift, double x, double y);
    void ScrollSelectionIntoView();
    void controlDblClick();

    // Focus.
    void focusChangedIn(QWidget* old, QWidget* now);
    void EnterFocus();
    void ExitFocus();

    void onModelPropertyChanged(const QString& name);
    void onGridReset();
    // Under the progress panel the cells give way to a blank surface without scroll bars.
    void progressShown();
    void progressHidden();
    void ensureSurfaceSize();
    /// Schedules a repaint of the cells: the one rectangle of the surface left of the vertical bar
    /// and above the horizontal one.
    void updateCells();
    QFont cellFont(bool bold) const;

    GridModel m_model;
    GridCommandUi* m_ui = nullptr;
    ItemWindowOpener* m_itemWindows = nullptr;
    QImage m_surface;

    QScrollBar* m_scrHoriz = nullptr;
    QScrollBar* m_scrVert = nullptr;
    QWidget* m_lblCorner = nullptr;
    QLineEdit* m_txtEdit = nullptr;
    QPushButton* m_cmdbutton = nullptr;

    // Painting.
    int m_boldHeaderCol = 0;
    int m_focusCol = 0;
    int m_focusRow = 0;
    int m_rangeStartCol = 0;
    int m_rangeStartRow = 0;
    int m_rangeEndCol = 0;
    int m_rangeEndRow = 0;
    bool m_bRangeSelected = false;

    // Scrolling and hover.
    int m_scrollCol = 1;
    int m_scrollRow = 1;
    int m_borderColLeft = 0;
    int m_borderRowTop = 0;
    int m_hoverCellRow = 0;
    int m_hoverCellCol = 0;

    // The editor.
    QString m_editStartText;
    int m_startTextRow = 0;
    int m_startTextCol = 0;
    int m_lastKeyDown = 0;
    bool m_bHeaderEdit = false;
    QString m_editorTag = QStringLiteral(" ");
    /// Set while Tab takes the focus from the editor to the grid.
    bool m_tabHeld = false;

    // Keys and mouse.
    int m_anchorCol = 0;
    int m_anchorRow = 0;
    int m_lastMouseX = 0;
    int m_lastMouseY = 0;
    int m_hoverBorderCol = -1;
    int m_hoverBorderRow = -1;
    bool m_bResizing = false;
    bool m_bPressClosedEditor = false;
    bool m_guideVisible = false;
    int m_guideX = 0;

    // The sort mark's hiding during a column drag.
    bool m_bSortMarkHidden = false;

    bool m_wheelHooked = false;
};
