#pragma once

#include "VelmoraPlatformExport.h"

#include <QPushButton>
#include <QString>

// The kit's image-framed push button, with an optional icon drawn over it
// whose image follows the button's state (normal, pressed, disabled).
class VELMORA_PLATFORM_EXPORT UViewButton : public QPushButton
{
    Q_OBJECT

public:
    static const QString Button_Style;

    UViewButton(QWidget* parent, bool customImages, const QString& normalImage, const QString& activeImage,
                const QString& disabledImage, bool hasIcon, const QString& iconNormal, const QString& iconPressed,
                const QString& iconDisabled, int iconMarginV, int iconMarginH, int iconState);

    // Icon state from the enabled state; callers use it after enabling or
    // disabling the button.
    void UpdateState();
    int iconState() const { return m_nIconState; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_bCustomImages;
    QString m_strNormalImage;
    QString m_strActiveImage;
    QString m_strDisabledImage;
    bool m_bHasIcon;
    QString m_strIconNormal;
    QString m_strIconPressed;
    QString m_strIconDisabled;
    int m_nIconMarginV;
    int m_nIconMarginH;
    int m_nIconState;
};
