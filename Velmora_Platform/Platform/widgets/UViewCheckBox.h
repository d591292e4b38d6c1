/*
 * Restyles QCheckBox without overriding its behaviour, so signals and checked state work as usual.
 */
#pragma once

#include "VelmoraPlatformExport.h"

#include <QCheckBox>
#include <QString>

// The kit's switch-look check box.
class VELMORA_PLATFORM_EXPORT UViewCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    static QString CHECKBOX_STYLE;

    explicit UViewCheckBox(QWidget* parent);
};
