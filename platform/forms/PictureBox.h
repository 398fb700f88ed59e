#pragma once
// A picture box: a container with a back colour, an optional picture at its top left corner and a
// drawing surface kept between paints (the old AutoRedraw). Drawing uses the box's scale, twips
// from its top left corner. Writing the back colour clears the drawing, not the Tag. A left click
// raises Click; mouse events stop here instead of reaching the container.

#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

#include <QImage>
#include <QWidget>

class PictureBox final : public QWidget, public Control {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PictureBox)
public:
    explicit PictureBox(QWidget* parent = nullptr);

    const Picture& picture() const { return m_picture; }
    /// Shows a picture; the empty picture removes it. With autoSize the box takes the picture's size.
    void setPicture(const Picture& picture);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on) { m_autoSize = on; }

    /// 0 none, 1 a single line.
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on) { m_autoRedraw = on; }

    /// The inner size in the box's scale (twips).
    double scaleWidth() const;
    double scaleHeight() const;

    void setBackColor(int32_t color) override;
    /// Clears the drawing.
    void cls();
    /// A line from (x1, y1) to (x2, y2), in twips, in a colour 0x00BBGGRR.
    void drawLine(double x1, double y1, double x2, double y2, int32_t color);
    /// The outline of the rectangle from (x1, y1) to (x2, y2), in twips.
    void drawBox(double x1, double y1, double x2, double y2, int32_t color);
    /// The drawing layer (transparent where nothing was drawn), for tests and snapshots.
    const QImage& drawing() const { return m_drawing; }
    /// What the box shows: back colour, picture, drawing.
    QImage snapshot() const;

    void copyDesignFrom(const Control& twin) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ensureSurface();
    void render(QPainter& painter) const;

    Picture m_picture;
    QImage m_drawing;
    int m_borderStyle = 1;
    bool m_autoRedraw = false;
    bool m_autoSize = false;
};
