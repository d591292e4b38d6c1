#pragma once

#include "VelmoraPlatformExport.h"

#include <QScrollArea>
#include <QVector>

// The rounded, translucent column of a program's command buttons: a scroll
// area whose content lists the given widgets from top to bottom and takes
// them over.
class VELMORA_PLATFORM_EXPORT UGeneralCommandPanel : public QScrollArea
{
public:
    UGeneralCommandPanel(QVector<QWidget*> widgets, QWidget* parent);
    ~UGeneralCommandPanel() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
