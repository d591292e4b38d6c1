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

// The cine progress slider of the players: one round image handle, a value
// from 0 to 100, mouse only.
class VELMORA_PLATFORM_EXPORT USlider2 : public QFrame
{
    Q_OBJECT

public:
    explicit USlider2(QWidget* parent = nullptr, float a = 10, float b = 700, float c = 8,
                      QString trackColour = "#414141", QString handleColour = "#BFC3CA");
    ~USlider2() override;

    // Percent; not clamped, no signal, no repaint.
    void setCurValue(float value) { m_fValue = value; }
    float curValue() const { return m_fValue; }

public slots:
    virtual void paintSlider(QPainter* painter);

signals:
    void valueChanged(float value, float sameValue);

protected:
    void calculationPos(QPoint p);
    void paintHandle(QPainter* painter);
    void paintRoundRectangle(QRect rect, QColor colour, QPainter* painter);
    void paintEllipse(QRect rect, QColor colour, QPainter* painter);
    void paintPolygon(QPolygon polygon, QColor colour, QPainter* painter);
    void paintRectangle(QRect rect, QColor colour, QPainter* painter);

    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The handle radius for the current width, at least 5 pixels.
    float radius() const;

    float m_fA;
    float m_fB;
    float m_fC;
    QMap<QString, QImage*> m_Images;
    float m_fValue = 0;
    float m_fMaximum = 100;
    int m_nHandleX = 0;
    QRect m_HandleRect;
    QColor m_TrackColour;
    QColor m_ProgressColour;
    QColor m_HandleColour;
    QImage* m_pHandleImage = nullptr;
};
