#pragma once
// What every control of the windows carries, whatever its widget: the old properties (Name, Tag,
// Index, the type name, its own Enabled and Visible flags, Left/Top/Width/Height in twips,
// BackColor, MousePointer, bold font) and its events (ControlEvents).
//
// A control class derives from its Qt widget and from Control:
//     class TextBox : public QLineEdit, public Control { ... };
// Geometry: the twips given are kept as given and the widget is placed at the rounded pixels; a
// move or resize made through Qt (a layout) is taken back into the twips.

#include "platform/forms/ControlEvents.h"
#include "platform/forms/Twips.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

class QWidget;
class FormWindow;

class Control {
public:
    Control(QWidget* self, QString typeName);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget* widget() const { return m_widget; }
    ControlEvents* events() const { return m_events.get(); }

    /// The control's name (the widget's object name).
    QString name() const;
    void setName(const QString& name);
    /// Free text the windows keep with the control.
    const QString& tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    /// The index within its control array; -1 for a control outside any array.
    int16_t index() const { return m_index; }
    void setIndex(int16_t index) { m_index = index; }
    /// The type name the recorders switch on: "TextBox", "ComboBox", "CheckBox", "OptionButton",
    /// "PictureBox", "CommandButton"; other controls give names the recorders do not know.
    const QString& typeName() const { return m_typeName; }

    /// The control's own Enabled flag, whatever its container says.
    bool isOwnEnabled() const;
    void setOwnEnabled(bool enabled);
    /// The control's own Visible flag: True for a control not hidden itself, even in a hidden container.
    bool isOwnVisible() const;
    void setOwnVisible(bool visible);

    double leftTwips() const { return geometryTwips().left; }
    double topTwips() const { return geometryTwips().top; }
    double widthTwips() const { return geometryTwips().width; }
    double heightTwips() const { return geometryTwips().height; }
    Twips::Rect geometryTwips() const;
    void setLeftTwips(double v);
    void setTopTwips(double v);
    void setWidthTwips(double v);
    void setHeightTwips(double v);
    void setGeometryTwips(double left, double top, double width, double height);
    void moveTwips(double left, double top);

    /// The back colour, 0x00BBGGRR (VbColor); writing it paints the control's background.
    int32_t backColor() const { return m_backColor; }
    virtual void setBackColor(int32_t color);
    /// Text colour, 0x00BBGGRR.
    int32_t foreColor() const { return m_foreColor; }
    void setForeColor(int32_t color);

    /// The old pointer number (0 default, 1 arrow, 3 I-beam, 11 hourglass, 15 four-headed move ...).
    int mousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);

    bool isFontBold() const;
    void setFontBold(bool bold);
    /// Tool tip, always shown as plain text.
    void setToolTipText(const QString& text);
    QString toolTipText() const;

    /// The window whose registry holds the control; nullptr outside one.
    FormWindow* form() const { return m_form; }

    /// Copies what a new array member takes from its index-0 twin: caption or text, size, place,
    /// Enabled, font weight, back colour, Tag stays empty.
    virtual void copyDesignFrom(const Control& twin);

    /// The Control of a widget, or nullptr when the widget is none of ours.
    static Control* fromWidget(QObject* widget);

protected:
    /// Whether a left click of the mouse raises Click (labels, images, picture boxes, buttons).
    void setClickFromMouse(bool on) { m_clickFromMouse = on; }
    /// Whether mouse events stop at this control instead of reaching its container (surfaces
    /// that handle no mouse input of their own: labels, images, picture boxes).
    void setMouseSink(bool on) { m_mouseSink = on; }
    /// Whether the control raises its own key events (windows raise theirs through key preview).
    void setRaisesKeys(bool on) { m_raisesKeys = on; }
    void applyGeometry();

private:
    friend class ControlEvents;
    friend class FormWindow;
    void syncTwipsFromWidget() const;

    QWidget* m_widget;
    std::unique_ptr<ControlEvents> m_events;
    QString m_typeName;
    QString m_tag;
    int16_t m_index = -1;
    mutable Twips::Rect m_twips;
    int32_t m_backColor;
    int32_t m_foreColor;
    int m_mousePointer = 0;
    bool m_clickFromMouse = false;
    bool m_mouseSink = false;
    bool m_raisesKeys = true;
    bool m_applying = false;
    FormWindow* m_form = nullptr; // cleared by the window when it goes
};
