#pragma once

#include "VelmoraPlatformExport.h"

#include <QLabel>

// A label that reports a left press as a click: the arrows of the stepper.
class VELMORA_PLATFORM_EXPORT UPushButtonLabel : public QLabel
{
    Q_OBJECT
public:
    explicit UPushButtonLabel(QWidget* parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
