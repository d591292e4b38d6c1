#pragma once

#include "VelmoraPlatformExport.h"

#include <QComboBox>
#include <QString>

// The kit's image-framed combo box with an optional leading icon; `general`
// picks the dialogs' look, otherwise the smaller media look.
class VELMORA_PLATFORM_EXPORT UViewComboBox : public QComboBox
{
    Q_OBJECT

public:
    static const QString COMBOBOX_STYLE;
    static const QString COMBOBOX_STYLE_MEDIA;

    UViewComboBox(QWidget* parent, QString iconPath, bool general);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
