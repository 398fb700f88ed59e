/*
 * Keeps the shared properties of a control beside its Qt widget. Name, font and the Enabled and
 * Visible flags live in the widget itself, while colours, pointer and twips are also held here.
 * Geometry runs both ways: setters change the twips and applyGeometry() pushes them to the widget,
 * and syncTwipsFromWidget() takes back what Qt changed since.
 */
#include "Control.h"

#include "platform/forms/FormWindow.h"
#include "platform/forms/ScreenCursor.h"
#include "platform/forms/VbColor.h"

#include <QTextDocument>
#include <QWidget>

// The widget base must come before Control in a derived class, since its geometry is read here.
Control::Control(QWidget* self, QString typeName)
    : m_widget(self), m_events(std::make_unique<ControlEvents>(this)), m_typeName(std::move(typeName)),
      m_twips(Twips::Rect::fromPixels(self->geometry())), m_backColor(VbColor::kButtonFace),
      m_foreColor(VbColor::kButtonText) {
    m_widget->installEventFilter(m_events.get());
    m_widget->setMouseTracking(true);
}

Control::~Control() {
    // The form's registry must not keep a pointer to a control that is gone.
    if (m_form)
        m_form->unregisterControl(this);
}

QString Control::name() const {
    return m_widget->objectName();
}

void Control::setName(const QString& name) {
    m_widget->setObjectName(name);
}

bool Control::isOwnEnabled() const {
    // WA_Disabled is also set by a disabled container; WA_ForceDisabled only by the control's own flag.
    return !m_widget->testAttribute(Qt::WA_ForceDisabled);
}

void Control::setOwnEnabled(bool enabled) {
    m_widget->setEnabled(enabled);
}

bool Control::isOwnVisible() const {
    return !m_widget->isHidden();
}

void Control::setOwnVisible(bool visible) {
    m_widget->setVisible(visible);
}

void Control::setLeftTwips(double v) {
    // Sync first: applyGeometry() writes all four values, so stale ones would undo a layout's move
    // or resize.
    syncTwipsFromWidget();
    m_twips.left = v;
    applyGeometry();
}

void Control::setTopTwips(double v) {
    syncTwipsFromWidget();
    m_twips.top = v;
    applyGeometry();
}

void Control::setWidthTwips(double v) {
    syncTwipsFromWidget();
    m_twips.width = v;
    applyGeometry();
}

void Control::setHeightTwips(double v) {
    syncTwipsFromWidget();
    m_twips.height = v;
    applyGeometry();
}

void Control::setGeometryTwips(double left, double top, double width, double height) {
    // No sync is needed, as all four values are replaced.
    m_twips = {left, top, width, height};
    applyGeometry();
}

void Control::moveTwips(double left, double top) {
    syncTwipsFromWidget();
    m_twips.left = left;
    m_twips.top = top;
    applyGeometry();
}

void Control::applyGeometry() {
    // Placing the widget can run handlers that ask for the geometry; the flag keeps them from
    // overwriting the twips meanwhile.
    m_applying = true;
    m_widget->setGeometry(m_twips.toPixels());
    m_applying = false;
}

Twips::Rect Control::geometryTwips() const {
    syncTwipsFromWidget();
    return m_twips;
}

void Control::syncTwipsFromWidget() const {
    if (m_applying)
        return;
    // Only a value that Qt changed to something else is taken back; twips given by code stay exact.
    const QRect px = m_widget->geometry();
    // Compared in pixels, each value by itself: a layout that only moves the control sideways
    // changes left and leaves the exact width, height and top.
    const QRect model = m_twips.toPixels();
    if (px.x() != model.x())
        m_twips.left = Twips::fromPixels(px.x());
    if (px.y() != model.y())
        m_twips.top = Twips::fromPixels(px.y());
    if (px.width() != model.width())
        m_twips.width = Twips::fromPixels(px.width());
    if (px.height() != model.height())
        m_twips.height = Twips::fromPixels(px.height());
}

void Control::setBackColor(int32_t color) {
    m_backColor = color;
    QPalette palette = m_widget->palette();
    palette.setColor(m_widget->backgroundRole(), VbColor::toQColor(color));
    m_widget->setPalette(palette);
    m_widget->setAutoFillBackground(true);
}

void Control::setForeColor(int32_t color) {
    m_foreColor = color;
    QPalette palette = m_widget->palette();
    palette.setColor(m_widget->foregroundRole(), VbColor::toQColor(color));
    // Edit fields draw their content with the Text role, whatever the widget's foreground role is.
    palette.setColor(QPalette::Text, VbColor::toQColor(color));
    m_widget->setPalette(palette);
}

void Control::setMousePointer(int pointer) {
    m_mousePointer = pointer;
    // Pointer 0 drops the control's own cursor, so that its container's shows.
    if (pointer == 0)
        m_widget->unsetCursor();
    else
        m_widget->setCursor(ScreenCursor::cursorFor(pointer));
}

bool Control::isFontBold() const {
    return m_widget->font().bold();
}

void Control::setFontBold(bool bold) {
    QFont font = m_widget->font();
    font.setBold(bold);
    m_widget->setFont(font);
}

void Control::setToolTipText(const QString& text) {
    // Qt guesses rich text for tool tips; converting keeps names and chart text literal.
    m_widget->setToolTip(text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
    // The tip itself may now hold markup, so the text as given is kept for toolTipText().
    m_widget->setProperty("vurloToolTipText", text);
}

QString Control::toolTipText() const {
    return m_widget->property("vurloToolTipText").toString();
}

void Control::copyDesignFrom(const Control& twin) {
    m_twips = twin.geometryTwips();
    applyGeometry();
    setOwnEnabled(twin.isOwnEnabled());
    setFontBold(twin.isFontBold());
    m_widget->setFont(twin.m_widget->font());
    // Skipped when equal, because setting even the same colour turns on background filling. The
    // call is virtual, so a button also colours its face.
    if (twin.m_backColor != m_backColor)
        setBackColor(twin.m_backColor);
    if (twin.m_mousePointer != 0)
        setMousePointer(twin.m_mousePointer);
}

Control* Control::fromWidget(QObject* widget) {
    // A cast across two unrelated bases, which only the run-time type can resolve; null gives
    // null.
    return dynamic_cast<Control*>(widget);
}
