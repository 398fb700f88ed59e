/*
 * Lets the user check pasted text and choose how it is split before it goes into the grid. One
 * dialog is kept between openings: setData loads the text, AutoCheck preselects a delimiter from
 * it, SetGridControl names the receiver, and exec waits for an answer. OK turns the list choices
 * into real characters and calls PasteFromOthersSource_ByForm; Cancel, the cross and Esc discard
 * the dialog. The full text stays in m_data, and the edit box replaces it as the source when it
 * shows everything and the user has changed it.
 */
#include "PasteSpecialDialog.h"

#include "grid/DelimitedText.h"
#include "grid/GridCommands.h"

#include "common/ui/mReg_HandlerHelp.h"

#include "platform/forms/Twips.h"
#include "platform/services/ClipboardService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>
#include <algorithm>

namespace {

QRect twips(double left, double top, double width, double height) {
    return Twips::Rect{left, top, width, height}.toPixels();
}

// These names stand in the lists for characters that are hard to see or to tell apart. AutoCheck
// and OKButton_Click compare against the same constants, so a caption and its meaning change
// together.
const QString kTab = QStringLiteral("{Tab}");
const QString kSpace = QStringLiteral("{Space}");
const QString kComma = QStringLiteral("{Comma}");
const QString kSemicolon = QStringLiteral("{Semicolon}");
const QString kNone = QStringLiteral("{none}");

/// The first line break of `text` (CR LF, CR or LF); CR LF for a text without one.
QString lineBreakOf(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            return QStringLiteral("\n");
        // In "a\r\nb" the CR at index 1 is followed by LF, giving CR LF; in "a\rb", or with the CR
        // as the last character, it is CR alone. Text with mixed breaks is judged by its first
        // one.
        if (text[i] == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

QPointer<PasteSpecialDialog>& theDialog() {
    // The guarded pointer clears itself when the dialog is deleted, so the next opening sees null
    // and builds a new one.
    static QPointer<PasteSpecialDialog> dialog;
    return dialog;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    return l;
}

QComboBox* list(QWidget* parent, const QString& name, const QStringList& items, const QRect& geometry) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // The user may type a value that is not listed, such as another delimiter; NoInsert keeps it
    // out of the list itself.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setGeometry(geometry);
    return box;
}

} // namespace

PasteSpecialDialog::PasteSpecialDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPasteOthers"));
    setWindowTitle(QStringLiteral("Paste from other source..."));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(Twips::toPixels(8190), Twips::toPixels(7335));
    setStyleSheet(QStringLiteral("#frmPasteOthers { background: #F4F2E6; }"));

    QLabel* title =
        label(this, QStringLiteral("Label1(5)"), QStringLiteral("Paste External Data"), twips(180, 120, 3000, 300));
    title->setStyleSheet(QStringLiteral("color: white; font: bold 9pt \"Microsoft Sans Serif\";"));
    btnTitlebar = label(this, QStringLiteral("btnTitlebar"), QString(), twips(0, 0, 14355, 465));
    btnTitlebar->setCursor(Qt::SizeAllCursor);
    // The window is frameless and has no system title bar to drag, so presses on this strip are
    // caught in eventFilter.
    btnTitlebar->installEventFilter(this);
    // The white title stands on the dark strip the other dialogs draw; the strip stays below it.
    btnTitlebar->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(58, 92, 140), stop:1 rgb(35, 62, 104));"));
    btnTitlebar->lower();
    title->raise();
    auto* cross = new QToolButton(this);
    cross->setObjectName(QStringLiteral("btnCross"));
    cross->setText(QStringLiteral("x"));
    cross->setGeometry(twips(7365, 90, 480, 480));
    connect(cross, &QToolButton::clicked, this, &PasteSpecialDialog::CancelButton_Click);
    label(this, QStringLiteral("Label1(4)"), QStringLiteral("Paste external data directly from Excel or CSV files below:"),
          twips(300, 780, 7000, 240));
    auto* help = new QToolButton(this);
    help->setObjectName(QStringLiteral("btnHelp"));
    help->setText(QStringLiteral("?"));
    help->setGeometry(twips(7590, 750, 255, 255));
    connect(help, &QToolButton::clicked, this, [this] { mReg_Handler::ShowHelpTopic(qintptr(winId()), QStringLiteral("0008")); });

    txtData = new QPlainTextEdit(this);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtData->setGeometry(twips(375 + 45, 1215 + 15, 7335, 4275));
    connect(txtData, &QPlainTextEdit::textChanged, this, [this] { m_edited = true; });
    lblShownPart = label(this, QStringLiteral("lblShownPart"), QString(), twips(375 + 45, 5235, 7335, 270));
    lblShownPart->hide();

    label(this, QStringLiteral("lblDelimiter"), QStringLiteral("Delimiter"), twips(480, 5685, 2310, 240))
        ->setAlignment(Qt::AlignCenter);
    label(this, QStringLiteral("lblQualifier"), QStringLiteral("Qualifier"), twips(2940, 5685, 2310, 240))
        ->setAlignment(Qt::AlignCenter);
    label(this, QStringLiteral("lblNewLineChar"), QStringLiteral("New Line Character"), twips(5430, 5685, 2310, 195))
        ->setAlignment(Qt::AlignCenter);
    cmbDelimiters = list(this, QStringLiteral("cmbDelimiters"), {kTab, kSpace, kComma, kSemicolon},
                         twips(480, 5955, 2310, 315));
    cmbDelimiters->setCurrentIndex(2);
    cmbQualifier = list(this, QStringLiteral("cmbQualifier"), {kNone, QStringLiteral("\""), QStringLiteral("'")},
                        twips(2940, 5955, 2310, 315));
    cmbQualifier->setCurrentIndex(1);
    cmbNewLineChar = list(this, QStringLiteral("cmbNewLineChar"),
                          {QStringLiteral("Windows(CR+LF)"), QStringLiteral("Mac(CR)"), QStringLiteral("Unix(LF)")},
                          twips(5430, 5955, 2310, 315));
    cmbNewLineChar->setCurrentIndex(0);

    chkFirstRowAsColHeaders = new QCheckBox(QStringLiteral("First row as column headers."), this);
    chkFirstRowAsColHeaders->setObjectName(QStringLiteral("chkFirstRowAsColHeaders"));
    chkFirstRowAsColHeaders->setGeometry(twips(390, 6450, 2835, 240));
    chkUseAsUnicode = new QCheckBox(QStringLiteral("Use As Unicode"), this);
    chkUseAsUnicode->setObjectName(QStringLiteral("chkUseAsUnicode"));
    chkUseAsUnicode->setGeometry(twips(6210, 6450, 1620, 240));
    // The design's sizes were made for another font: a caption is never cut, and the box keeps to
    // the window's right edge.
    for (QCheckBox* box : {chkFirstRowAsColHeaders, chkUseAsUnicode}) {
        const QSize wanted = box->sizeHint().expandedTo(box->size());
        // The box is resized before its right edge is tested, since growing to fit the caption is
        // what can push it over.
        box->resize(wanted);
        if (box->geometry().right() > width() - 8)
            box->move(width() - 8 - box->width(), box->y());
    }

    OKButton = new QPushButton(QStringLiteral("Ok"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(twips(5010, 6840, 1380, 345));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in one of the
    // lists could then press one of them.
    OKButton->setAutoDefault(false);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(twips(6510, 6840, 1380, 345));
    CancelButton->setAutoDefault(false);
    connect(OKButton, &QPushButton::clicked, this, &PasteSpecialDialog::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &PasteSpecialDialog::CancelButton_Click);
}

PasteSpecialDialog* PasteSpecialDialog::current() {
    return theDialog();
}

void PasteSpecialDialog::PasteFromOthersSource(GridCommands& commands, const QString& text) {
    QPointer<PasteSpecialDialog>& dialog = theDialog();
    if (!dialog)
        dialog = new PasteSpecialDialog();
    // The order matters: AutoCheck reads the text that setData stores, and the receiver has to be
    // set before exec, which does not return until the dialog is hidden. A dialog left over from
    // an earlier OK is reused with its list and check box choices.
    dialog->setData(text);
    dialog->AutoCheck();
    dialog->SetGridControl(commands);
    dialog->exec();
}

void PasteSpecialDialog::setData(const QString& text) {
    m_data = text;
    m_shownInPart = text.size() > kShownWhole;
    QRect box = twips(375 + 45, 1215 + 15, 7335, 4275);
    if (m_shownInPart) {
        // Whole lines where the start holds a line break.
        const QStringView start = QStringView(text).left(kShownWhole);
        // If the last break in the allowed start is at index 90, the first 90 characters are
        // shown. A result of -1 (no break) or 0 would leave nothing useful, so the whole start is
        // shown instead, even if that cuts a line.
        const qsizetype lastBreak = std::max(start.lastIndexOf(u'\n'), start.lastIndexOf(u'\r'));
        txtData->setPlainText(start.left(lastBreak > 0 ? lastBreak : start.size()).toString());
        lblShownPart->setText(QStringLiteral("Shown: the first %1 of %2 characters. Ok imports all of them.")
                                  .arg(lastBreak > 0 ? lastBreak : start.size())
                                  .arg(text.size()));
        // The text box gives up its lowest strip to the notice, which sits inside the box's normal
        // area.
        box.setBottom(lblShownPart->geometry().top() - 2);
    } else {
        txtData->setPlainText(text);
    }
    txtData->setGeometry(box);
    // An edit to the visible part could not be joined with the hidden rest, so a shortened text
    // cannot be changed.
    txtData->setReadOnly(m_shownInPart);
    lblShownPart->setVisible(m_shownInPart);
    // Filling the box fires textChanged and sets the flag, so it has to be cleared after
    // setPlainText, not before.
    m_edited = false;
}

// Untouched text is returned exactly as it came, because a round trip through the edit box would
// lose its original line breaks. After an edit they are put back in the style of the first
// original one: "a\r\nb" edited to "a\nbc" is returned as "a\r\nbc".
QString PasteSpecialDialog::dataToImport() const {
    if (m_shownInPart || !m_edited)
        return m_data;
    // The box shows every line break as LF.
    QString edited = txtData->toPlainText();
    const QString lineBreak = lineBreakOf(m_data);
    if (lineBreak != u"\n")
        edited.replace(u'\n', lineBreak);
    return edited;
}

void PasteSpecialDialog::AutoCheck() {
    const QString guess = DelimitedText::AutoCheck(dataToImport());
    // A guessed tab becomes {Tab} and selects index 0. A guess outside these four leaves the item
    // empty, and the list keeps its present choice.
    const QString item = guess == u"\t" ? kTab : guess == u" " ? kSpace : guess == u";" ? kSemicolon
                                                                        : guess == u"," ? kComma
                                                                                        : QString();
    if (!item.isEmpty())
        cmbDelimiters->setCurrentIndex(cmbDelimiters->findText(item, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

void PasteSpecialDialog::OKButton_Click() {
    // Hiding takes the dialog off the screen before the import starts and ends exec once this
    // handler returns. The object is not deleted, so the next paste finds the same settings.
    hide();
    const bool headers = chkFirstRowAsColHeaders->isChecked();
    // A typed line break selects no item: the whole text is one line.
    const int lineItem = cmbNewLineChar->findText(cmbNewLineChar->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    const QString newLine = lineItem == 0 ? QStringLiteral("\r\n")
                            : lineItem == 1 ? QStringLiteral("\r")
                            : lineItem == 2 ? QStringLiteral("\n")
                                            : QString();
    const QString typed = cmbDelimiters->currentText();
    // A typed delimiter that matches no name is passed on unchanged, so "|" or a longer string
    // reaches the import as it stands.
    const QString delimiter = typed == kTab         ? QStringLiteral("\t")
                              : typed == kSpace     ? QStringLiteral(" ")
                              : typed == kComma     ? QStringLiteral(",")
                              : typed == kSemicolon ? QStringLiteral(";")
                                                    : typed;
    // {none} becomes an empty qualifier; anything else, typed text included, is used literally.
    const QString qualifier = cmbQualifier->currentText() == kNone ? QString() : cmbQualifier->currentText();
    // Under the Windows break every break counts, as in the plain paste: programs on this desktop
    // put LF. The other two split the text at their own character alone.
    const QString data = lineItem == 0 ? ClipboardService::toCrLf(dataToImport()) : dataToImport();
    // With no receiver set, OK just closes the dialog.
    if (m_commands)
        m_commands->PasteFromOthersSource_ByForm(delimiter, qualifier, headers, data, newLine,
                                                 chkUseAsUnicode->isChecked());
}

// Deletion is deferred because this runs inside the dialog's own event handling and its exec loop.
// Afterwards theDialog() is null, so the next opening starts with the default choices.
void PasteSpecialDialog::CancelButton_Click() {
    hide();
    deleteLater();
}

bool PasteSpecialDialog::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested before the cast, which is valid for mouse events alone, and
    // windowHandle() is null until the native window exists. Returning true consumes the press,
    // and the window system carries out the drag.
    if (watched == btnTitlebar && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PasteSpecialDialog::keyPressEvent(QKeyEvent* event) {
    // Esc ends the dialog as the close cross does.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handling of Esc would reject the dialog, which hides it but keeps the
        // object and its choices.
        CancelButton_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
