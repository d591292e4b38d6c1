/*
 * Shows two images side by side and lays graphics items over the left one. ShowFrame is the entry
 * for each frame: it replaces both pixmaps and, on its first call, also has the outlines and ticks
 * fetched from USRCAnalysisManager and drawn. Overlay items go through AddOverlay into one shared
 * list, which DrawRegionOutlines empties before it draws, so the outlines must come before the
 * ticks. The two screen methods just pass their flag on to the right view.
 */
#include "USRVaveQAImgViewWidget.h"

#include "UAnnulusSector.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UImageView.h"
#include "UImageViewWithZufScreen.h"
#include "ULayoutInfoFile.h"
#include "ULine.h"
#include "USRCAnalysisManager.h"
#include "USRVaveImageView.h"

#include <QFont>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHBoxLayout>
#include <QPen>

USRVaveQAImgViewWidget::USRVaveQAImgViewWidget(QWidget* parent) : QWidget(parent)
{
    // Qt takes a pen width of 0 as a cosmetic pen, one pixel wide at any zoom, so a 0 here still
    // gives visible outlines.
    m_nMarkLineWidth = ULayoutInfoFile::GetInstance()->GetKeyValue("MARK_LINE_WIDTH", 0);
    m_pLeftView = new UImageView(this);
    m_pLeftView->setStyleSheet("background-color:transparent;");
    m_pRightView = new UImageViewWithZufScreen(this);
    m_pRightView->setStyleSheet("background-color:transparent;");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pLeftView);
    layout->addWidget(m_pRightView);
}

void USRVaveQAImgViewWidget::ShowFrame(const QPixmap& left, const QPixmap& right)
{
    m_pLeftView->setImageRect(QRectF(0, 0, left.width(), left.height()));
    m_pLeftView->updateImage(left);
    // The items stay in the scene while later frames swap the pixmap beneath them. The tick offset
    // is thus the width of the first left image, and a later image of another width does not move
    // the ticks.
    if (!m_bOverlaysDrawn) {
        DrawRegionOutlines();
        DrawDepthMarks(left.width());
        m_bOverlaysDrawn = true;
    }
    m_pRightView->setImageRect(QRectF(0, 0, right.width(), right.height()));
    m_pRightView->updateImage(right);
}

void USRVaveQAImgViewWidget::DisplayZufScreen(bool bShow)
{
    m_pRightView->displayZufScreen(bShow);
}

void USRVaveQAImgViewWidget::SetZufScreenActive(bool bActive)
{
    m_pRightView->setZufScreenActive(bActive);
}

void USRVaveQAImgViewWidget::AddOverlay(QGraphicsItem* item)
{
    // addItem gives the scene ownership; the list only remembers what to take back. An item
    // deleted elsewhere would leave a dangling pointer for DrawRegionOutlines.
    m_pLeftView->scene()->addItem(item);
    m_vecOverlayItems.push_back(item);
}

void USRVaveQAImgViewWidget::DrawRegionOutlines()
{
    // The list holds the depth ticks and labels too, so calling this method again on its own
    // removes them as well. removeItem hands ownership back, hence the delete.
    for (QGraphicsItem* item : m_vecOverlayItems) {
        if (item->scene() != nullptr)
            item->scene()->removeItem(item);
        delete item;
    }
    m_vecOverlayItems.clear();

    std::vector<std::vector<UShape*>> shapes;
    std::vector<int> values;
    int kind = -1;
    USRCAnalysisManager::GetInstance()->GetRegionShapes(shapes, values, kind);
    // With the usual two layers only the tissue layer's shapes go on the
    // tissue image; the contrast image has the measurement screen.
    const std::size_t used = shapes.size() < 2 ? shapes.size() : shapes.size() - 1;
    // One layer is used as it is, and of three the first two are. Kind 0 draws only the first
    // shape of each used layer, and a shape that fails its cast is skipped. A kind left at -1 ends
    // in the assert.
    switch (kind) {
    case 0:
        for (std::size_t l = 0; l < used; ++l)
            if (!shapes[l].empty())
                if (const auto* sector = dynamic_cast<const UAnnulusSector*>(shapes[l].front()))
                    DrawSectorOutline(*sector);
        break;
    case 1:
    case 2: {
        std::vector<std::vector<const ULine*>> lines(used);
        for (std::size_t l = 0; l < used; ++l)
            for (const UShape* shape : shapes[l])
                if (const auto* line = dynamic_cast<const ULine*>(shape))
                    lines[l].push_back(line);
        DrawLineOutlines(lines);
        break;
    }
    case 3:
    case 4:
        break;
    default:
        UException::Assert("false", "", "USRVaveQAImgViewWidget", 153);
        break;
    }
}

void USRVaveQAImgViewWidget::DrawSectorOutline(const UAnnulusSector& sector)
{
    auto* item = new QGraphicsPathItem(USRVaveImageView::SectorOutlinePath(sector));
    item->setPen(QPen(Qt::white, m_nMarkLineWidth));
    AddOverlay(item);
}

void USRVaveQAImgViewWidget::DrawLineOutlines(std::vector<std::vector<const ULine*>>& lines)
{
    const QPen pen(Qt::white, m_nMarkLineWidth);
    for (const std::vector<const ULine*>& list : lines)
        for (const ULine* line : list) {
            auto* item = new QGraphicsLineItem(line->GetStart().GetX(), line->GetStart().GetY(),
                                               line->GetEnd().GetX(), line->GetEnd().GetY());
            item->setPen(pen);
            AddOverlay(item);
        }
    // The graphics items have copied the end points, and clearing drops only pointers: the ULine
    // objects themselves are not deleted.
    lines.clear();
}

void USRVaveQAImgViewWidget::DrawDepthMarks(int nOffset)
{
    const std::vector<std::vector<UDepthScaleTick>> marks = USRCAnalysisManager::GetInstance()->GetDepthMarks();
    if (marks.empty())
        return;
    const char* family = UEnvironmentConfig::GetInstance()->GetLocation("STANDARD_FONT", true);
    QFont font(family != nullptr ? QString::fromUtf8(family) : QString());
    font.setPointSize(14);
    for (const UDepthScaleTick& tick : marks.back()) {
        // With nOffset 400, a tick at x 410 of length 8 runs from 10 to 18, and its label starts
        // at 18.
        const int x = tick.x - nOffset;
        auto* line = new QGraphicsLineItem(x, tick.y, x + tick.length, tick.y);
        line->setPen(QPen(QBrush(Qt::white), tick.penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        AddOverlay(line);
        if (!tick.label)
            continue;
        auto* text = new QGraphicsTextItem(USRVaveImageView::TickText(tick.value));
        text->setFont(font);
        text->setDefaultTextColor(Qt::white);
        // The bounding height depends on the font, so setFont has to come first. A label 24 high
        // on a tick at y 100 is placed at y 88, centred on the tick.
        text->setPos(x + tick.length, tick.y - text->boundingRect().height() / 2);
        AddOverlay(text);
    }
}
