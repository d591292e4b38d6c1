/*
 * Shows file tiles in a list below a Select All button and relays signals between the tiles and
 * the view that feeds them. Files arrive, leave and are cleared through the slots, which hand the
 * work to the inner list; the list's own signals are chained straight to signals of the same kind
 * here. Deletion goes by file index, while checking goes by row.
 */
#include "UImageListView.h"

#include "UImgList.h"
#include "UViewButton.h"
#include "UViewExamReviewListItemWidget.h"
#include "UWidgetStyleTool.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

UImageListView::UImageListView(QWidget* parent) : QFrame(parent)
{
    setStyleSheet("background:#323232");
    m_pSelectAllButton = new UViewButton(this, false, "", "", "", false, "", "", "", 0, 0, 0);
    connect(m_pSelectAllButton, SIGNAL(clicked()), this, SLOT(onSelectAll()));
    m_pSelectAllButton->setText(tr("Select All"));
    m_pSelectAllButton->setFixedSize(164, 40);
    QFont font(UWidgetStyleTool::StandardFontFamily());
    font.setPointSize(16);
    m_pSelectAllButton->setFont(font);
    auto* icon = new QLabel(m_pSelectAllButton);
    icon->setFixedSize(40, 40);
    icon->setStyleSheet(QString("QLabel{background-image:url('%1Dialog_Icon_SelectAll_Normal.png');"
                                "background-color:transparent;}")
                            .arg(UWidgetStyleTool::UiFolder()));

    m_pImgList = new UImgList(this, false);
    m_pImgList->setFlow(QListView::TopToBottom);
    connect(m_pImgList, SIGNAL(doubleClicked(int)), this, SIGNAL(doubleClicked(int)));
    connect(m_pImgList, SIGNAL(toggled(int, bool)), this, SIGNAL(sigItemChecked(int, bool)));
    connect(m_pImgList, SIGNAL(sigThumbnailInfoChanged(UExamTableItemFileInfo)), this,
            SIGNAL(sigThumbnailInfoChanged(UExamTableItemFileInfo)));
    connect(m_pImgList, SIGNAL(sigImgQuickToolClick(int)), this, SIGNAL(sigImgQuickToolClick(int)));

    auto* buttons = new QHBoxLayout();
    buttons->setAlignment(Qt::AlignRight);
    buttons->addWidget(m_pSelectAllButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_pImgList);
}

UViewExamReviewListItemWidget* UImageListView::TileAt(int row) const
{
    // The range check also covers rows from a signal that no longer match the list after a
    // deletion.
    if (row < 0 || row >= m_pImgList->count())
        return nullptr;
    return qobject_cast<UViewExamReviewListItemWidget*>(m_pImgList->itemWidget(m_pImgList->item(row)));
}

void UImageListView::resizeEvent(QResizeEvent* event)
{
    // Tile size follows the strip's height: at 648 the side is 560 - 60 = 500 and the width 500 *
    // 336 / 234 = 717 in integer arithmetic. The floor of 100 keeps a low strip from giving tiny
    // or negative sizes.
    int side = static_cast<int>(std::trunc(static_cast<float>(height()) * 280.0f / 324.0f)) - 60;
    if (side < 100)
        side = 100;
    m_pImgList->SetItemSize(side * 336 / 234, side);
    QFrame::resizeEvent(event);
}

void UImageListView::slotAddImg(UExamTableItemFileInfo* info)
{
    if (info == nullptr)
        return;
    m_pImgList->AddItem(new UViewExamReviewListItemWidget(*info, nullptr), info->nFileIndex);
}

void UImageListView::slotDeleteFile(std::vector<int> indices)
{
    for (int index : indices)
        m_pImgList->DeleteItem(index);
}

void UImageListView::slotClearImg()
{
    m_pImgList->ClearItems();
}

void UImageListView::slotSetChecked(int row, bool checked)
{
    if (UViewExamReviewListItemWidget* tile = TileAt(row))
        tile->SetChecked(checked);
}

void UImageListView::onSelectAll()
{
    // The flag goes out by reference, so a directly connected slot can set it to the real state
    // before it is inverted. The inverted value is then applied to the rows.
    emit sigIsSelectedAll(m_pImgList->count(), m_bAllChecked);
    m_bAllChecked = !m_bAllChecked;
    for (int row = 0; row < m_pImgList->count(); ++row)
        TileAt(row)->SetChecked(m_bAllChecked);
}
