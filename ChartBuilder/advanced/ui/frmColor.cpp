#include "frmColor.h"

#include "advanced/GradientLists.h"

#include "common/ui/CommonAPIs.h"
#include "common/ui/DialogPlacement.h"
#include "common/ui/FrameArtwork.h"
#include "common/ui/mGridUtilsSwatch.h"
#include "platform/vb/StepLog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr double kWidth = 4740;
constexpr double kHeight = 4140;
constexpr double kTitleHeight = 465;

QFont verdana(bool bold = false) {
    return FrameArtwork::dialogFont(bold);
}

// The add and remove images: a plus or a minus on a small button face.
Picture signPicture(bool plus) {
    const int side = Twips::toPixels(360);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(35, 62, 104));
    painter.setBrush(QColor(226, 232, 242));
    painter.drawRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), 3, 3);
    QPen pen(QColor(35, 62, 104), 2);
    painter.setPen(pen);
    const int m = side / 4;
    painter.drawLine(m, side / 2, side - m, side / 2);
    if (plus)
        painter.drawLine(side / 2, m, side / 2, side - m);
    return Picture(pixmap);
}

} // namespace

frmColor::frmColor() : Form(QStringLiteral("frmColor")) {}

frmColor::~frmColor() = default;

void frmColor::createControls(FormWindow& w) {
    w.setBorderless(true);
    w.setKeyPreview(true);
    w.setWidthTwips(kWidth);
    w.setHeightTwips(kHeight);
    w.setPicture(FrameArtwork::plainBackground(kWidth, kHeight, kTitleHeight));

    auto label = [&](const QString& caption, double left, double top) {
        auto* l = new Label(&w);
        l->setBackStyle(0);
        l->setFont(verdana());
        l->setCaption(caption);
        l->moveTwips(left, top);
        l->adjustSize();
        return l;
    };

    Label1 = ControlArray<Label>(QStringLiteral("Label1"), &w);
    Label3 = ControlArray<Label>(QStringLiteral("Label3"), &w);
    Label* title = label(QStringLiteral("Color Builder"), 180, 120);
    title->setFont(verdana(true));
    title->setForeColor(0xFFFFFF);
    title->adjustSize();
    Label1.add(title, 0);
    btnTitlebar = w.add<Label>(QStringLiteral("btnTitlebar"));
    btnTitlebar->setBackStyle(0);
    btnTitlebar->setMousePointer(15);
    btnTitlebar->setGeometryTwips(0, 0, kWidth, kTitleHeight);
    FrameArtwork::fillImageList(ImageList1);
    btnCross = w.add<Image>(QStringLiteral("btnCross"));
    btnCross->setGeometryTwips(kWidth - 480, 90, 285, 285);
    btnCross->setOwnVisible(false); // the dialog has no visible close cross

    Label1.add(label(QStringLiteral("Added Colors:"), 240, 660), 1);
    List1 = new QListWidget(&w);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(verdana());
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setGeometry(Twips::Rect{240, 900, 2280, 2460}.toPixels());
    List1->installEventFilter(this);
    List1->viewport()->installEventFilter(this);

    Label2 = label(QStringLiteral("Pick Color:"), 2760, 660);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3.add(label(QStringLiteral("Color:"), 2760, 1005), 1);
    pic = w.add<PictureBox>(QStringLiteral("pic"));
    pic->setBackColor(0xFFFFFF);
    pic->setGeometryTwips(3420, 945, 1080, 345);
    pic->setMousePointer(99);
    pic->setToolTipText(QStringLiteral("Click here to select color"));
    btnAdd = w.add<Image>(QStringLiteral("btnAdd"));
    btnAdd->setPicture(signPicture(true));
    btnAdd->moveTwips(2760, 1500);
    btnAdd->setMousePointer(99);
    btnAdd->setToolTipText(QStringLiteral("Add color"));
    btnRemove = w.add<Image>(QStringLiteral("btnRemove"));
    btnRemove->setPicture(signPicture(false));
    btnRemove->moveTwips(3240, 1500);
    btnRemove->setMousePointer(99);
    btnRemove->setToolTipText(QStringLiteral("Remove selected color"));

    auto button = [&](const QString& name, const QString& caption, double left, double width) {
        auto* b = w.add<QVButton>(name);
        b->setFont(verdana());
        b->setCaption(caption);
        b->setGeometryTwips(left, 3570, width, 345);
        return b;
    };
    btnOk = button(QStringLiteral("btnOk"), QStringLiteral("Ok"), 240, 1080);
    btnCancel = button(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), 1440, 1080);
    btnRestore = button(QStringLiteral("btnRestore"), QStringLiteral("Restore Default"), 2760, 1740);

    connect(btnAdd->events(), &ControlEvents::Click, this, [this] { btnAdd_Click(); });
    connect(btnRemove->events(), &ControlEvents::Click, this, [this] { btnRemove_Click(); });
    connect(pic->events(), &ControlEvents::Click, this, [this] { pic_Click(); });
    connect(btnOk, &QVButton::Press, this, [this] { btnOk_Click(); });
    connect(btnCancel, &QVButton::Press, this, [this] { btnCancel_Click(); });
    connect(btnRestore, &QVButton::Press, this, [this] { btnRestore_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    // Any change of the selected row, by the user or by code, shows its colour.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { showSelectedColour(); });
}

void frmColor::Form_Load() {
    vb::skipOnError([&] {
        m_frame = std::make_unique<cAdvWindGUIHandler>();
        m_frame->SetForm(window());
        m_frame->SetCrossImage(btnCross);
        m_frame->SetTitlebar(btnTitlebar);
        m_frame->SetImageList(&ImageList1);
    });
    sInitialColorValue = sColorValue;
    LoadColorList(sColorValue);
    if (List1->count() > 0) {
        List1->setCurrentRow(0);
        showRowColour(0);
    } else {
        mGridUtils::DrawNoColorSwatch(*pic);
    }
}

void frmColor::Form_Unload(int& Cancel) {
    Q_UNUSED(Cancel);
    if (bOKPressed)
        return;
    // Without OK the opener gets its starting list back, as a publish would hand it.
    sColorValue = sInitialColorValue;
    if (!ctlToUpdate)
        return;
    vb::skipOnError([&] { ctlToUpdate->setText(sInitialColorValue); });
    if (ctlToUpdate && oFormObject)
        vb::skipOnError([&] { oFormObject->UpdateColor(ctlToUpdate); });
}

void frmColor::LoadColorList(const QString& list) {
    List1->clear();
    List1->addItems(GradientLists::SplitColorList(list));
}

QStringList frmColor::rows() const {
    QStringList texts;
    texts.reserve(List1->count());
    for (int i = 0; i < List1->count(); ++i)
        texts.append(List1->item(i)->text());
    return texts;
}

void frmColor::PublishColorList() {
    sColorValue = GradientLists::JoinColorList(rows());
    if (!ctlToUpdate)
        return;
    vb::skipOnError([&] { ctlToUpdate->setText(sColorValue); });
    if (!oFormObject || !ctlToUpdate)
        return;
    vb::skipOnError([&] { oFormObject->UpdateColor(ctlToUpdate); });
}

void frmColor::showRowColour(int row) {
    if (row < 0 || row >= List1->count())
        return;
    // Any text makes a colour: a missing or non-hexadecimal pair counts as 0.
    pic->setBackColor(CommonAPIs::HexToColor(List1->item(row)->text()).toInt());
    pic->setTag(QString());
}

void frmColor::showSelectedColour() {
    if (List1 && List1->count() > 0)
        showRowColour(List1->currentRow());
}

void frmColor::btnAdd_Click() {
    if (!CommonAPIs::PickColor(*pic))
        return;
    List1->addItem(CommonAPIs::ColorToHex(pic->backColor()));
    PublishColorList();
}

void frmColor::btnRemove_Click() {
    int i = List1->currentRow();
    if (i < 0 || !List1->item(i)->isSelected())
        return;
    // With several rows selected only the current one goes.
    delete List1->takeItem(i);
    if (i > List1->count() - 1)
        i -= 1;
    List1->clearSelection();
    if (i >= 0)
        List1->setCurrentRow(i);
    if (i == -1)
        mGridUtils::DrawNoColorSwatch(*pic);
    else
        showRowColour(i);
    PublishColorList();
}

void frmColor::List1_DblClick() {
    if (List1->count() == 0)
        return;
    if (!CommonAPIs::PickColor(*pic))
        return;
    // Not published: the opener sees the edit at OK or with the next add or remove.
    if (QListWidgetItem* item = List1->currentItem())
        item->setText(CommonAPIs::ColorToHex(pic->backColor()).toUpper());
}

void frmColor::pic_Click() {
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected())
        return;
    if (!CommonAPIs::PickColor(*pic))
        return;
    item->setText(CommonAPIs::ColorToHex(pic->backColor()));
}

void frmColor::btnRestore_Click() {
    // The opener hears of it only at OK or with the next add or remove.
    const QSignalBlocker quiet(List1);
    LoadColorList(sInitialColorValue);
    List1->setCurrentRow(-1);
}

void frmColor::btnOk_Click() {
    sColorValue = GradientLists::JoinColorList(rows());
    bOKPressed = true;
    unload();
}

void frmColor::btnCancel_Click() {
    unload();
}

void frmColor::centreOver(QWidget* widget) {
    if (FormWindow* w = window())
        DialogPlacement::centreOver(*w, widget);
}

int16_t frmColor::ListRowCalc(QListWidget& list, float y) const {
    const int itemHeight = list.count() > 0 ? list.visualItemRect(list.item(0)).height() : list.sizeHintForRow(0);
    const QModelIndex top = list.indexAt(QPoint(1, 1));
    return int16_t(
        GradientLists::ListRowCalc(Twips::toPixels(y), itemHeight, top.isValid() ? top.row() : 0, list.count()));
}

void frmColor::ListRowMove(QListWidget& list, int16_t oldRow, int16_t newRow) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    GradientLists::ListRowMove(texts, oldRow, newRow);
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setText(texts[i]);
}

bool frmColor::eventFilter(QObject* watched, QEvent* event) {
    if (!List1)
        return Form::eventFilter(watched, event);
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Minus:
        case Qt::Key_Backspace:
            btnRemove_Click();
            return true;
        case Qt::Key_Plus:
            btnAdd_Click();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            List1_DblClick();
            return true;
        default:
            break;
        }
    } else if (watched == List1->viewport()) {
        // Dragging a row onto another moves its text there; a reorder does not publish.
        const auto twipsY = [](QEvent* e) { return float(Twips::fromPixels(static_cast<QMouseEvent*>(e)->position().y())); };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            iDragStartRow = ListRowCalc(*List1, twipsY(event));
            m_dragging = true;
            break;
        case QEvent::MouseMove:
            if (m_dragging && static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton) {
                const int16_t row = ListRowCalc(*List1, twipsY(event));
                if (row >= 0 && row != List1->currentRow()) {
                    List1->setCurrentRow(row);
                    return true;
                }
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_dragging) {
                m_dragging = false;
                ListRowMove(*List1, iDragStartRow, ListRowCalc(*List1, twipsY(event)));
            }
            break;
        default:
            break;
        }
    }
    return Form::eventFilter(watched, event);
}
