#pragma once

#include "VelmoraPlatformExport.h"

#include <QFrame>
#include <QString>

// The drop-down mark in the bottom-right corner of a parameter button.
class VELMORA_PLATFORM_EXPORT UPushButtonMenuWidget : public QFrame
{
    Q_OBJECT
public:
    static const QString RectangleBtn_Icon;

    explicit UPushButtonMenuWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
