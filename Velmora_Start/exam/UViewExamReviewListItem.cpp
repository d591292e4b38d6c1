/*
 * Draws one thumbnail tile and turns mouse, check-box and menu input into signals that carry the
 * file's index. UpdateImageRect() stores the rectangle FitImageRect() computes, at set-up and on
 * each resize, and paintEvent() only reads it. The check box drives the frame: its toggled signal
 * swaps the style sheet and is then passed on. A context-menu request builds a new menu, whose
 * choice comes back through onMenuTrigered().
 */
#include "UViewExamReviewListItem.h"

#include "UViewMenu.h"
#include "UWidgetStyleTool.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace
{
// The first image is the resting frame, the second the one for hover, focus, press and selection.
// The two-argument arg() fills both places in one pass, so a %1 inside a path would not be
// replaced again.
QString TileStyle(const QString& first, const QString& second)
{
    return QString("UViewExamReviewListItem{padding:0px;background:black;border-image:url(%1);border-width:3px;"
                   "margin:0px;}"
                   "UViewExamReviewListItem:hover,UViewExamReviewListItem:focus,UViewExamReviewListItem:pressed,"
                   "UViewExamReviewListItem:selected{padding:0px;border-image:url(%2);}")
        .arg(first, second);
}
} // namespace

UViewExamReviewListItem::UViewExamReviewListItem(QWidget* parent) : QFrame(parent) {}

UViewExamReviewListItem::~UViewExamReviewListItem() = default;

void UViewExamReviewListItem::SetFileInfo(const UExamTableItemFileInfo& info)
{
    m_FileInfo = info;
}

// Needs SetFileInfo() before it: the styles and the pixmap are made from the info only here, so a
// later change of the info does not reach them.
void UViewExamReviewListItem::InitUI()
{
    const QString folder = UWidgetStyleTool::UiFolder();
    const QString kind = m_FileInfo.bClip ? "Movie" : "Image";
    const QString normal = folder + QString("Review_%1_Small_Normal.png").arg(kind);
    const QString activated = folder + QString("Review_%1_Small_Activated_Focus.png").arg(kind);
    m_strNormalStyle = TileStyle(normal, activated);
    // Both states get the activated frame, so hovering over a checked tile changes nothing.
    m_strCheckedStyle = TileStyle(activated, activated);
    setStyleSheet(m_strNormalStyle);
    setAutoFillBackground(true);
    m_Thumbnail = QPixmap(m_FileInfo.strThumbnail);
    UpdateImageRect();

    m_pCheckBox = new QCheckBox(this);
    m_pCheckBox->setStyleSheet(QString("QCheckBox{background:transparent;}"
                                       "QCheckBox::indicator{width:30px;height:30px;}"
                                       "QCheckBox::indicator:unchecked{image:url(%1CheckBox_Unselected_Normal.png);}"
                                       "QCheckBox::indicator:checked{image:url(%1CheckBox_Selected_Normal.png);}")
                                   .arg(folder));
    m_pCheckBox->setFixedSize(30, 30);
    m_pCheckBox->move(15, 226 - m_pCheckBox->width());
    m_pCheckBox->show();
    connect(m_pCheckBox, SIGNAL(toggled(bool)), this, SLOT(onCheckbox(bool)));
}

// Before InitUI() there is no check box and the call does nothing. A real change runs onCheckbox()
// and so emits toggled, as a user's click does; setting the present state emits nothing.
void UViewExamReviewListItem::SetChecked(bool checked)
{
    if (m_pCheckBox != nullptr)
        m_pCheckBox->setChecked(checked);
}

// Scales the image to the largest size that keeps its shape, centred in the tile less its margins.
// A loop of 640 x 480 in a 200 x 152 tile has 184 x 150 to fill; 1.33 is wider than 1.23, so the
// width rules: 184 x 138 at x 15, y 7.
QRect UViewExamReviewListItem::FitImageRect(int tileWidth, int tileHeight, int imageWidth, int imageHeight, bool loop)
{
    // A thumbnail without area has no shape to fit: nothing is drawn.
    if (imageWidth <= 0 || imageHeight <= 0)
        return QRect();
    const float margin = loop ? 15.0f : 1.0f;
    const float available_w = static_cast<float>(tileWidth) - margin - 1.0f;
    const float available_h = static_cast<float>(tileHeight) - 2.0f;
    if (available_w <= 0.0f || available_h <= 0.0f)
        return QRect();
    const float w = static_cast<float>(imageWidth);
    const float h = static_cast<float>(imageHeight);
    float drawn_w = 0.0f;
    float drawn_h = 0.0f;
    if (w / h > available_w / available_h)
    {
        drawn_w = available_w;
        drawn_h = h * available_w / w;
    }
    else
    {
        drawn_w = w * available_h / h;
        drawn_h = available_h;
    }
    const float x = (available_w - drawn_w) * 0.5f + margin;
    const float y = (available_h - drawn_h) * 0.5f + 1.0f;
    // The casts cut fractions off, so a very flat or narrow image can end with a side of 0, which
    // paintEvent() skips.
    return QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(drawn_w), static_cast<int>(drawn_h));
}

void UViewExamReviewListItem::UpdateImageRect()
{
    m_nLeftMargin = m_FileInfo.bClip ? 15 : 1;
    const QRect rect = FitImageRect(width(), height(), m_Thumbnail.width(), m_Thumbnail.height(), m_FileInfo.bClip);
    m_nImageX = rect.x();
    m_nImageY = rect.y();
    m_nImageWidth = rect.width();
    m_nImageHeight = rect.height();
}

void UViewExamReviewListItem::paintEvent(QPaintEvent* event)
{
    if (m_nImageWidth > 0 && m_nImageHeight > 0)
    {
        QPainter painter(this);
        painter.drawPixmap(ImageRect(), m_Thumbnail);
    }
    QWidget::paintEvent(event);
}

void UViewExamReviewListItem::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    UpdateImageRect();
    // A resize can come before InitUI() has made the box. The box is square, so its width serves
    // as its height: in a tile 226 high its top lies at 226 - 30 - 8 = 188.
    if (m_pCheckBox != nullptr)
        m_pCheckBox->move(20, height() - m_pCheckBox->width() - 8);
}

void UViewExamReviewListItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(m_FileInfo.nFileIndex);
}

// Qt delivers a press before the double click, so a left double click emits clicked first.
void UViewExamReviewListItem::mouseDoubleClickEvent(QMouseEvent*)
{
    emit doubleClicked(m_FileInfo.nFileIndex);
}

void UViewExamReviewListItem::onCheckbox(bool checked)
{
    setStyleSheet(checked ? m_strCheckedStyle : m_strNormalStyle);
    emit toggled(m_FileInfo.nFileIndex, checked);
}

void UViewExamReviewListItem::contextMenuEvent(QContextMenuEvent*)
{
    if (!m_FileInfo.bViewOnly)
        return;
    CreateQuickMenu();
    // exec() blocks until the menu closes; a choice reaches onMenuTrigered() while it runs.
    m_pQuickMenu->exec(QCursor::pos());
}

void UViewExamReviewListItem::CreateQuickMenu()
{
    // A menu of an earlier request goes: each request builds its own.
    delete m_pQuickMenu;
    const QString folder = UWidgetStyleTool::UiFolder();
    m_pQuickMenu = new UViewMenu(this);
    m_pQuickMenu->setStyleSheet(
        QString("QMenu{background:black;border-image:url(%1DropDownBox_Background);border:6px;padding:3px 2px;}"
                "QMenu::item{width:200px;height:53px;font-size:18px;color:#D2D2D2;"
                "border-image:url(%1Dialog_DropDownBox_Bar_Normal.png);margin:2px;}"
                "QMenu::item:disabled,QMenu::item:disabled:selected{color:rgba(240,248,255,0.20);"
                "border-image:url(%1Dialog_DropDownBox_Bar_Normal.png);}"
                "QMenu::item:selected{color:#00FFFF;border-image:url(%1Dialog_DropDownBox_Bar_Activated.png);}"
                "QMenu::icon:checked{background:transparent;}"
                "QMenu::separator{height:5px;background:transparent;margin-left:10px;margin-right:10px;}"
                "QMenu::right-arrow{width:6px;height:12px;margin:6px;image:url(%1Backward_Button_Normal.png);}"
                "QMenu::right-arrow:selected{image:url(%1Backward_Button_Activated.png);}")
            .arg(folder));
    QAction* vave = m_pQuickMenu->addNormalAction("  " + tr("VAVE Contrast"));
    // Each entry suits one open type: with 6, PAU is enabled and VAVE Contrast greyed; a type
    // other than 1 and 6 greys both.
    vave->setEnabled(m_FileInfo.nOpenType == 1);
    QAction* pau = m_pQuickMenu->addNormalAction("  " + tr("PAU"));
    pau->setEnabled(m_FileInfo.nOpenType == 6);
    connect(m_pQuickMenu, SIGNAL(triggered(QAction*)), this, SLOT(onMenuTrigered(QAction*)));
}

void UViewExamReviewListItem::onMenuTrigered(QAction* action)
{
    if (m_pQuickMenu != nullptr && m_pQuickMenu->actions().contains(action))
        emit sigImgQuickToolClick(m_FileInfo.nFileIndex);
}
