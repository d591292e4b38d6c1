/*
 * Declares a check box styled once, on construction, from a shared sheet.
 */
#pragma once

#include "VelmoraPlatformExport.h"

#include <QCheckBox>
#include <QString>

// The kit's box-look check box.
class VELMORA_PLATFORM_EXPORT UViewRectCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    // Not const: a change to it reaches only boxes constructed afterwards.
    static QString CHECKBOX_RECT_STYLE;

    explicit UViewRectCheckBox(QWidget* parent);
};
