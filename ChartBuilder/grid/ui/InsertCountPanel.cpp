/*
 * Asks how many rows or columns to insert and hands the answer to GridCommands::insert.
 * ShowInsertCountPanel stores the insert kind and target, and the OK handler reads them back
 * later, so nothing is looked up from the selection at that point. The frame is an ordinary child
 * of the grid, hidden at construction and again by either button.
 */
#include "InsertCountPanel.h"

#include "platform/forms/SpinButton.h"
#include "platform/forms/TextBox.h"

#include "platform/forms/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

QRect twips(double left, double top, double width, double height) {
    return Twips::Rect{left, top, width, height}.toPixels();
}

} // namespace

// The commands object is held by reference and must stay alive as long as OK can be clicked.
InsertCountPanel::InsertCountPanel(GridCommands& commands, QWidget* grid) : QFrame(grid), m_commands(commands) {
    setObjectName(QStringLiteral("customrowcolPanel"));
    setFrameShape(QFrame::Box);
    setGeometry(twips(360, 780, 3375, 1155));
    lblTitle = new QLabel(QStringLiteral("Insert number of columns:"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setGeometry(twips(60, 270, 2355, 225));
    tbRowCol = new TextBox(this);
    tbRowCol->setObjectName(QStringLiteral("tbRowCol"));
    tbRowCol->setText(QStringLiteral("1"));
    tbRowCol->setGeometry(twips(2430, 240, 390, 285));
    UpDown1 = new SpinButton(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(1, 100);
    UpDown1->trySetValue(1);
    UpDown1->setBuddy(tbRowCol);
    UpDown1->setGeometry(twips(2850, 240, 255, 285));
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(twips(630, 720, 1005, 315));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(twips(1740, 720, 1005, 315));
    connect(btnOk, &QPushButton::clicked, this, &InsertCountPanel::btnOk_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void InsertCountPanel::ShowInsertCountPanel(GridCommands::InsertKind kind, int target) {
    // The two column kinds share one title; any other kind is titled as rows.
    const bool columns =
        kind == GridCommands::InsertKind::ColumnsLeft || kind == GridCommands::InsertKind::ColumnsRight;
    lblTitle->setText(columns ? QStringLiteral("Insert number of columns:") : QStringLiteral("Insert number of rows:"));
    m_kind = kind;
    m_target = target;
    if (QWidget* grid = parentWidget())
        move((grid->width() - width()) / 2, (grid->height() - height()) / 2);
    show();
    raise();
}

void InsertCountPanel::btnOk_Click() {
    hide();
    // The count comes from the text box, so a typed number is used even when the spin button was
    // not touched.
    m_commands.insert(m_kind, m_target, GridCommands::countFromText(tbRowCol->text()));
}
