#pragma once
// One cell of the grid's store. Which fields count depends on the cell's region: the width of a
// column lives in its row-0 cell, the height of a row in its column-0 cell, the vertical line of a
// category in its column-1 cell.

#include <QString>
#include <QTypeInfo>
#include <cstdint>
#include <utility>

/// A text that few cells hold, kept apart: a cell without it spends one pointer on it, not a
/// QString's three words. Null until a text is set (a null QString sets none); an empty text that
/// is not null is kept as such. Reads as the QString it holds.
class RareText {
public:
    RareText() = default;
    RareText(const RareText& other) : m_text(other.m_text ? new QString(*other.m_text) : nullptr) {}
    RareText(RareText&& other) noexcept : m_text(std::exchange(other.m_text, nullptr)) {}
    RareText& operator=(const RareText& other) { return *this = other.get(); }
    RareText& operator=(RareText&& other) noexcept {
        if (this != &other)
            delete std::exchange(m_text, std::exchange(other.m_text, nullptr));
        return *this;
    }
    RareText& operator=(QString text) {
        if (text.isNull()) {
            delete std::exchange(m_text, nullptr);
        } else if (m_text) {
            *m_text = std::move(text);
        } else {
            m_text = new QString(std::move(text));
        }
        return *this;
    }
    ~RareText() { delete m_text; }

    const QString& get() const {
        static const QString none;
        return m_text ? *m_text : none;
    }

private:
    QString* m_text = nullptr;
};

struct GridCell {
    GridCell() = default;
    /// A cell like `initial` but for its text. Every field is written once, so that a store made
    /// of such cells in one pass never reads back a cell it has just written.
    GridCell(const GridCell& initial, QString data)
        : Data(std::move(data)), Attributes(initial.Attributes), VLineSettings(initial.VLineSettings),
          CellColor(initial.CellColor), FontName(initial.FontName), Width(initial.Width), Height(initial.Height),
          Align(initial.Align), VLineExists(initial.VLineExists), VLineBefore(initial.VLineBefore),
          VLineAfter(initial.VLineAfter), FontBold(initial.FontBold), FontItalic(initial.FontItalic),
          FontUnderline(initial.FontUnderline) {}

    /// A value, label, series name or row-header text.
    QString Data;
    /// The cell's attribute text (category, data set or data point, by region).
    RareText Attributes;
    /// The attribute text of the vertical line stored on a category row.
    RareText VLineSettings;
    /// Fill colour, 0x00BBGGRR or a system colour.
    int32_t CellColor = 0;
    /// The font name, as its place in the grid's list of names (0 is ""): a store of a million
    /// cells is a third smaller than with a text per cell (and, with the two rare texts apart,
    /// 56 bytes a cell, not 88).
    uint32_t FontName = 0;
    int16_t Width = 0;
    int16_t Height = 0;
    /// 0 left, 1 centre, 2 right.
    uint8_t Align = 0;
    /// A vertical line follows this category.
    bool VLineExists : 1 = false;
    /// A vertical line lies between this row and the one above, or the one below.
    bool VLineBefore : 1 = false;
    bool VLineAfter : 1 = false;
    bool FontBold : 1 = false;
    bool FontItalic : 1 = false;
    bool FontUnderline : 1 = false;
};

// A cell's texts survive a move of its bytes, as QString's own do (a rare text is a pointer): the
// store shifts rows as blocks.
Q_DECLARE_TYPEINFO(RareText, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(GridCell, Q_RELOCATABLE_TYPE);
static_assert(QTypeInfo<QString>::isRelocatable);
