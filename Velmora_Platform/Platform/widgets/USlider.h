/*
 * Declares a slider whose lasting state is a pair of values, while handle positions and shapes are
 * results of the last paint that the mouse handlers read back. A single-handle style shows and
 * moves the lower value, and the upper one still limits it. None of the value, range or colour
 * setters emits valueChanged or calls update(), so a caller that needs the change on screen at
 * once has to request the repaint.
 */
#pragma once

#include "VelmoraPlatformExport.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QMap>
#include <QPolygon>
#include <QRect>
#include <QString>

class QPainter;
class QPainterPath;

// The kit's general slider: one handle or a minimum/maximum pair,
// horizontal or vertical, four handle looks, keyboard and mouse control.
// Values are floats from 0 to the range maximum.
class VELMORA_PLATFORM_EXPORT USlider : public QFrame
{
    Q_OBJECT

public:
    enum SliderStyle
    {
        SLIDER_HORIZONTAL = 0,
        SLIDER_VERTICAL = 1,
        SLIDER_HORIZONTAL_RANGE = 2,
        SLIDER_VERTICAL_RANGE = 3,
    };
    enum HandleStyle
    {
        HANDLE_ARROW = 0,
        HANDLE_BAR = 1,
        HANDLE_ROUND = 2,
        HANDLE_SLIDE = 3,
    };

    // a: handle radius, b: track length, c: track thickness (design units).
    explicit USlider(QWidget* parent = nullptr, float a = 10, float b = 700, float c = 8,
                     QString trackColour = "#414141", QString handleColour = "#BFC3CA");
    ~USlider() override;

    float getMinRange() const { return m_fMinRange; }
    float getMaxRange() const { return m_fMaxRange; }
    float getCurMinValue() const { return m_fCurMin; }
    float getCurMaxValue() const { return m_fCurMax; }

    // Stores the bound alone; setRange() also pulls the current values in.
    void setMinRange(float value) { m_fMinRange = value; }
    void setMaxRange(float value) { m_fMaxRange = value; }
    // Stored as given, with no clamp to the range or to the other value.
    void setCurMinValue(float value) { m_fCurMin = value; }
    // Sets the upper current value, the one getCurMaxValue() returns; the bound of the range is
    // set by setMaxRange().
    void setCurMaxRange(float value) { m_fCurMax = value; }
    void setSingleStep(float value) { m_fSingleStep = value; }
    void setRange(float lo, float hi);
    void setStyle(SliderStyle sliderStyle, HandleStyle handleStyle);
    // False keeps the handles of a range style apart. Call it after setStyle(), whose styles it
    // reads.
    void setOverlap(bool on);
    void setSliderColor(QColor track, QColor progress);
    void setHandleColor(QColor active, QColor inactive);
    void SetSliderValue(QString text);

    int gap() const { return m_nGap; }
    // 0 is the lower handle, 1 the upper, 2 none.
    int activeHandle() const { return m_nActiveHandle; }

public slots:
    virtual void setGeo(int x, int y, int w, int h, float scale);
    virtual void paintSlider(QPainter* painter);

signals:
    // Carries both values in every style, and may repeat the previous ones.
    void valueChanged(float min, float max);

protected:
    void calculationPos(QPoint p);
    void paintHandle(QPainter* painter);
    void paintText(QPainter* painter);
    void paintEllipse(QRect rect, QColor colour, QPainter* painter);
    void paintPolygon(QPolygon polygon, QColor colour, QPainter* painter);
    void paintRectangle(QRect rect, QColor colour, QPainter* painter);
    void paintRoundRectangle(QRect rect, QColor colour, QPainter* painter);

    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    bool isHorizontal() const;
    float scale() const;
    float margin() const;
    // Position to value along the track; 0 when the track has no length or
    // the range maximum is 0.
    float toValue(float offset, float length) const;
    bool hitsHandle(int handle, const QPoint& p) const;

    float m_fA;
    float m_fB;
    float m_fC;
    // Owned here and deleted in the destructor.
    QMap<QString, QImage*> m_Images;

    float m_fMinRange = 0;
    float m_fMaxRange = 100;
    float m_fCurMin = 0;
    float m_fCurMax = 100;
    // Change per arrow key press, in value units.
    float m_fSingleStep = 0.5f;
    SliderStyle m_eSliderStyle = SLIDER_HORIZONTAL;
    HandleStyle m_eHandleStyle = HANDLE_ARROW;
    int m_nActiveHandle = 2;
    // The handle to reactivate when the pointer returns to a range slider.
    int m_nLastHandle = 2;
    // Handle centres in pixels along the track, from the last paint or drag.
    int m_nPos1 = 0;
    int m_nPos2 = 0;
    // Hit areas in widget coordinates, empty until the first paint.
    QPolygon m_Handle1Polygon;
    QRect m_Handle1Rect;
    QPolygon m_Handle2Polygon;
    QRect m_Handle2Rect;
    // Least distance between the handle positions, in pixels.
    int m_nGap = 0;
    QColor m_TrackColour;
    QColor m_ProgressColour;
    QColor m_ActiveHandleColour;
    QColor m_InactiveHandleColour;
    // Points into m_Images, null if the image is not there.
    QImage* m_pHandleImage = nullptr;
    bool m_bPressed = false;
    QString m_strValueText;
};
