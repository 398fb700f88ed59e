#pragma once
// A multi-line text box: a TextBox whose text runs over several lines (CR LF between them, as the
// windows write it), with scroll bars as asked. Its type name is "TextBox", as the old control's
// was; code that needs the widget casts by class, never by type name. Change runs whenever the
// text changes, typed or set by code, and only on a real change.

#include "platform/forms/Control.h"

#include <QPlainTextEdit>

class MultiLineTextBox final : public QPlainTextEdit, public Control {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MultiLineTextBox)
public:
    /// The old scroll-bar numbers; a horizontal bar turns line wrapping off.
    enum class ScrollBars { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

    explicit MultiLineTextBox(QWidget* parent = nullptr);

    /// The text with CR LF between lines.
    QString text() const;
    /// Shows `text`; CR LF, a lone CR or a lone LF each start a new line.
    void setText(const QString& text);

    ScrollBars scrollBars() const { return m_scrollBars; }
    void setScrollBars(ScrollBars bars);
    bool isLocked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

    void setBackColor(int32_t color) override;
    void copyDesignFrom(const Control& twin) override;

private:
    QString m_lastText;
    ScrollBars m_scrollBars = ScrollBars::None;
};
