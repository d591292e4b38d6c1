/*
 * Draws a push button in two layers: a style sheet gives the frame image for each Qt state, and
 * paintEvent puts an optional icon on top. The icon does not follow the style sheet; it depends on
 * m_nIconState, which the constructor, event() and UpdateState() set. Each change of that state
 * after construction asks for a repaint.
 */
#include "UViewButton.h"

#include "UWidgetStyleTool.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

// The places %1 to %4 are the normal, hover, pressed and disabled images. Pressed must stay after
// hover: both match while the mouse is held down on the button, and the later rule wins.
const QString UViewButton::Button_Style = QStringLiteral(
    "QPushButton{background-color:transparent;border:10px;border-image:url(%1) strech;outline:0px;color:#FFFFFF;}"
    "QPushButton:hover{background-color:transparent;border:10px;border-image:url(%2) strech;outline:0px;"
    "color:#FFFFFF;}"
    "QPushButton:pressed{background-color:transparent;border:10px;border-image:url(%3) strech;outline:0px;"
    "color:#FFFFFF;}"
    "QPushButton:disabled{background-color:transparent;border:10px;border-image:url(%4) strech;outline:0px;"
    "color:rgba(240,248,255,0.20);}");

namespace
{
const int kCornerRadius = 5;
} // namespace

UViewButton::UViewButton(QWidget* parent, bool customImages, const QString& normalImage, const QString& activeImage,
                         const QString& disabledImage, bool hasIcon, const QString& iconNormal,
                         const QString& iconPressed, const QString& iconDisabled, int iconMarginV, int iconMarginH,
                         int iconState)
    : QPushButton(parent), m_bCustomImages(customImages), m_strNormalImage(normalImage),
      m_strActiveImage(activeImage), m_strDisabledImage(disabledImage), m_bHasIcon(hasIcon),
      m_strIconNormal(iconNormal), m_strIconPressed(iconPressed), m_strIconDisabled(iconDisabled),
      m_nIconMarginV(iconMarginV), m_nIconMarginH(iconMarginH), m_nIconState(iconState)
{
    const QString folder = UWidgetStyleTool::UiFolder();
    // Three custom images fill four places, so the active image serves both hover and pressed.
    if (customImages)
        setStyleSheet(Button_Style.arg(folder + normalImage, folder + activeImage, folder + activeImage,
                                       folder + disabledImage));
    else
        setStyleSheet(Button_Style.arg(folder + QStringLiteral("ButtonGeneral_Normal.png"),
                                       folder + QStringLiteral("ButtonGeneral_Prompt.png"),
                                       folder + QStringLiteral("ButtonGeneral_Press.png"),
                                       folder + QStringLiteral("ButtonGeneral_Invalid.png")));
    UWidgetStyleTool::SetRoundedMask(this, kCornerRadius);
    setFont(QFont(UWidgetStyleTool::StandardFontFamily(), 12, 75));
}

void UViewButton::UpdateState()
{
    // Gives only 0 or 2; the pressed state 1 comes from event() alone.
    m_nIconState = isEnabled() ? 0 : 2;
    update();
}

bool UViewButton::event(QEvent* event)
{
    // While disabled, mouse events leave the icon state as it is, so a 2 set by UpdateState()
    // stays.
    if (isEnabled())
    {
        if (event->type() == QEvent::MouseButtonPress)
        {
            m_nIconState = 1;
            update();
        }
        else if (event->type() == QEvent::MouseButtonRelease)
        {
            // Set before the base class handles the release and emits clicked(), so a slot that
            // disables the button and calls UpdateState() keeps its 2.
            m_nIconState = 0;
            update();
        }
    }
    return QPushButton::event(event);
}

void UViewButton::paintEvent(QPaintEvent* event)
{
    // The base class paints first, otherwise the frame image would cover the icon.
    QPushButton::paintEvent(event);
    if (!m_bHasIcon)
        return;
    QString name;
    switch (m_nIconState)
    {
    case 0:
        name = m_strIconNormal;
        break;
    case 1:
        name = m_strIconPressed;
        break;
    case 2:
        name = m_strIconDisabled;
        break;
    // A state outside 0 to 2 shows the frame without an icon.
    default:
        return;
    }
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Margins count on both sides: a 100 x 40 button with margins 10 across and 5 down gives an 80
    // x 30 icon at (10, 5), stretched to fit whatever the picture's proportions.
    const QRect target(m_nIconMarginH, m_nIconMarginV, width() - 2 * m_nIconMarginH, height() - 2 * m_nIconMarginV);
    painter.drawPixmap(target, QPixmap(UWidgetStyleTool::UiFolder() + name));
}

void UViewButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UWidgetStyleTool::SetRoundedMask(this, kCornerRadius);
}
