#pragma once
// The paste-special dialog (frmPasteOthers): the clipboard's text to review and edit, the guessed
// delimiter, the qualifier, the line break and the two choices; OK hands them to the grid's
// delimited-text import. OK only hides it, so the next opening keeps the user's choices; Cancel,
// the close cross and Esc end it, and the next opening starts from the defaults.
//
// The text goes to the import with its line breaks as they came, so that "Mac(CR)" and "Unix(LF)"
// split it at their own character; under "Windows(CR+LF)" any break counts, as in the plain paste.
// A text too long to show whole is shown as its start, which cannot be edited; OK imports all of it.

#include <QDialog>
#include <QPointer>

class GridCommands;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class PasteSpecialDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PasteSpecialDialog)
public:
    explicit PasteSpecialDialog(QWidget* parent = nullptr);

    /// Opens the dialog for `commands` with `text` (the clipboard's) and waits until it closes;
    /// by then the import has run if the user chose OK. One dialog per thread, made on first use.
    static void PasteFromOthersSource(GridCommands& commands, const QString& text);
    /// The dialog while it exists (between its first use and its Cancel).
    static PasteSpecialDialog* current();

    /// The longest text the box shows whole; of a longer one it shows the start, up to its last
    /// line break within this many characters.
    static constexpr qsizetype kShownWhole = 100'000;

    /// Puts `text` in the box (or its start, for a text longer than kShownWhole) as the data OK hands on.
    void setData(const QString& text);

    /// Selects the delimiter guessed from the whole text; the box keeps its choice when nothing is
    /// guessed.
    void AutoCheck();
    /// The grid OK imports into.
    void SetGridControl(GridCommands& commands) { m_commands = &commands; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// A left press on the title bar moves the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OKButton_Click();
    void CancelButton_Click();
    /// What OK imports: the text as it came while the box shows it unedited (or shows only its
    /// start); after an edit, the box's text with the line breaks the text came with.
    QString dataToImport() const;

    QWidget* btnTitlebar = nullptr;
    QPlainTextEdit* txtData = nullptr;
    /// Says that the box shows only the start of the text.
    QLabel* lblShownPart = nullptr;
    QComboBox* cmbDelimiters = nullptr;
    QComboBox* cmbQualifier = nullptr;
    QComboBox* cmbNewLineChar = nullptr;
    QCheckBox* chkFirstRowAsColHeaders = nullptr;
    QCheckBox* chkUseAsUnicode = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    GridCommands* m_commands = nullptr;
    /// The text as it came, and whether the box shows only its start.
    QString m_data;
    bool m_shownInPart = false;
    /// The box's text changed since the text was put in.
    bool m_edited = false;
};
