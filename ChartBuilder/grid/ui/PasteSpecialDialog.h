#pragma once
// The paste-special dialog (frmPasteOthers): the clipboard's text to review and edit, the guessed
// delimiter, the qualifier, the line break and the two choices; OK hands them to the grid's
// delimited-text import. OK only hides it, so the next opening keeps the user's choices; Cancel,
// the close cross and Esc end it, and the next opening starts from the defaults.

#include <QDialog>
#include <QPointer>

class GridCommands;
class QCheckBox;
class QComboBox;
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

    /// Selects the delimiter guessed from the text; the box keeps its choice when nothing is guessed.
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

    QWidget* btnTitlebar = nullptr;
    QPlainTextEdit* txtData = nullptr;
    QComboBox* cmbDelimiters = nullptr;
    QComboBox* cmbQualifier = nullptr;
    QComboBox* cmbNewLineChar = nullptr;
    QCheckBox* chkFirstRowAsColHeaders = nullptr;
    QCheckBox* chkUseAsUnicode = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    GridCommands* m_commands = nullptr;
};
