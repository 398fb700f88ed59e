/*
 * Holds lines separated by LF inside the Qt document and converts at the edges: setText() folds
 * every line ending to LF and text() writes CR LF. Qt's textChanged is filtered through m_lastText
 * before it becomes Change.
 */
#include "MultiLineTextBox.h"

#include "platform/forms/VbColor.h"

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent), Control(this, QStringLiteral("TextBox")) {
    setTabChangesFocus(true); // Tab moves on to the next control, as in every other text box
    setScrollBars(ScrollBars::None);
    // The document reports changes of layout and format too; only a different text is a Change.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        const QString now = toPlainText();
        if (now == m_lastText)
            return;
        // Stored before the emit, so a Change handler that sets the text again is compared with
        // the current text, not the previous one.
        m_lastText = now;
        emit events()->Change();
    });
}

QString MultiLineTextBox::text() const {
    QString text = toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void MultiLineTextBox::setText(const QString& text) {
    QString plain = text;
    // CR LF must go first: replacing the lone CR first would turn one CR LF into two line breaks.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    // setPlainText resets the caret and the undo history, so an equal text is left alone.
    if (plain != toPlainText())
        setPlainText(plain);
}

void MultiLineTextBox::setScrollBars(ScrollBars bars) {
    m_scrollBars = bars;
    const bool horizontal = bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
    const bool vertical = bars == ScrollBars::Vertical || bars == ScrollBars::Both;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void MultiLineTextBox::setBackColor(int32_t color) {
    Control::setBackColor(color);
    QPalette p = palette();
    // The text area is painted with the Base role, so the colour has to be set there as well.
    p.setColor(QPalette::Base, VbColor::toQColor(color));
    setPalette(p);
}

void MultiLineTextBox::copyDesignFrom(const Control& twin) {
    Control::copyDesignFrom(twin);
    if (const auto* box = dynamic_cast<const MultiLineTextBox*>(&twin)) {
        setScrollBars(box->m_scrollBars);
        setReadOnly(box->isReadOnly());
        setText(box->text());
    }
}
