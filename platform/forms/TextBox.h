#pragma once
// A one-line text box. Change runs whenever the text changes, typed or set by code, and only on a
// real change. A box holds a text of any length: a chart's caption may be many megabytes, far
// beyond QLineEdit's default cap of 32,767 characters, which would cut it silently. A MaxLength
// set on a box (QLineEdit::setMaxLength) also cuts text set by code.
//
// A text longer than kLongestEdited is held whole but not edited: a line edit lays out its whole
// text at every key (some 40 s a key for 30 MB), so the box shows the text's start, takes no
// typing, and says why when the user tries. text() and setText() are the box's own for this; they
// hide QLineEdit's, so a box is always read and written as a TextBox.
//
// A box holds only characters XML 1.0 allows, as the chart its text goes to does: a paste or a drop
// of control characters (but tab, CR and LF), U+FFFE, U+FFFF or a lone surrogate keeps the rest of
// its text, and the box says at once how many it left out (droppedCharacters), rather than the chart
// losing them unseen.

#include "platform/forms/Control.h"

#include <QLineEdit>
#include <limits>
#include <optional>

class TextBox final : public QLineEdit, public Control {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextBox)
public:
    explicit TextBox(QWidget* parent = nullptr);

    /// The maximum length of a box without a cap.
    static constexpr int kNoLengthCap = std::numeric_limits<int>::max();
    /// The longest text a box (or the grid's cell editor) lets the user edit.
    static constexpr qsizetype kLongestEdited = 200000;

    /// The whole text, also one too long to edit.
    QString text() const { return m_long ? *m_long : QLineEdit::text(); }
    /// Sets the text; one longer than kLongestEdited is held whole and shown by its start.
    void setText(const QString& text);
    /// True while the box holds a text too long to edit.
    bool holdsLongText() const { return m_long.has_value(); }
    /// Why a text of `length` characters is not edited, for the user.
    static QString tooLongToEdit(qsizetype length);
    /// What a box says when it leaves out `count` characters no chart can hold.
    static QString droppedCharacters(qsizetype count);
    /// Gives another line edit (the grid's cell editor) a box's rule on these characters: left out
    /// of each edit, and said at once under the line.
    static void keepXmlCharactersOnly(QLineEdit* edit);

    /// Selects `length` characters from `start` (0-based), leaving the caret at the selection's end.
    void setSel(int start, int length);
    bool isLocked() const { return m_long ? m_locked : isReadOnly(); }
    void setLocked(bool locked);

    void setBackColor(int32_t color) override;
    void copyDesignFrom(const Control& twin) override;

    /// Marks the text as refused: the box turns pink and `why` becomes its tool tip, shown at once
    /// while the box is on screen. "" takes the mark away and gives back the box's own colour and tip.
    void setRefusal(const QString& why);
    bool isRefused() const { return !m_refusal.isEmpty(); }
    const QString& refusal() const { return m_refusal; }

protected:
    /// A box that refuses its text says why again when it gets the focus back.
    void focusInEvent(QFocusEvent* event) override;
    /// A key that would edit a text too long to edit says why.
    void keyPressEvent(QKeyEvent* event) override;

private:
    class XmlCharacters;
    void showRefusal();
    void showTip(const QString& tip);
    /// The whole text while it is too long to edit.
    std::optional<QString> m_long;
    /// Locked by the program, while a long text makes the box read-only.
    bool m_locked = false;
    QString m_refusal;
    QPalette m_ownPalette;
    QString m_ownToolTip;
};
