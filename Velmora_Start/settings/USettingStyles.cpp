/*
 * Builds the style sheets of the settings pages as strings and gives pages one of two scroll bar
 * looks. The sheets hold %1 where the font family goes, and arg fills it in on each call. The
 * Apply methods style the bars themselves and not the page, which leaves the page's own sheet in
 * place.
 */
#include "USettingStyles.h"

#include "UWidgetStyleTool.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

QString USettingStyles::ThinHorizontalScrollBar()
{
    // The 3-pixel radius is half the bar's 6, which rounds the handle's ends fully. Zero-sized
    // add-line and sub-line parts take the arrow buttons away, and the 50-pixel minimum keeps the
    // handle easy to grab in long content.
    return QString("QScrollBar:horizontal{background:rgb(0,0,0);border:0px solid #414141;height:6px;"
                   "font-family:\"%1\";font-size:16px;color:#B0B0B0;}"
                   "QScrollBar::handle:horizontal{height:6px;min-width:50px;border-radius:3px;background:#2D2D2D;}"
                   "QScrollBar::handle:horizontal:hover{height:6px;min-width:50px;border-radius:3px;"
                   "background:#2D2D2D;}"
                   "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:none;}"
                   "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal{background:#2D2D2D;width:0px;"
                   "height:0px;}"
                   "QScrollBar::left-arrow:horizontal,QScrollBar::right-arrow:horizontal{width:0px;height:0px;}")
        .arg(UWidgetStyleTool::StandardFontFamily());
}

QString USettingStyles::ThinVerticalScrollBar()
{
    // The upright twin sets width where the horizontal sheet sets height, since the thickness of a
    // vertical bar is its width.
    return QString("QScrollBar:vertical{background:rgb(0,0,0);border:0px solid #414141;width:6px;"
                   "font-family:\"%1\";font-size:16px;color:#B0B0B0;}"
                   "QScrollBar::handle:vertical{background:#2D2D2D;border-radius:3px;width:6px;}"
                   "QScrollBar::handle:vertical:hover{background:#2D2D2D;border-radius:3px;width:6px;}"
                   "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{background:#2D2D2D;width:0px;"
                   "height:0px;}"
                   "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:#000000;}")
        .arg(UWidgetStyleTool::StandardFontFamily());
}

void USettingStyles::ApplyThinScrollBars(QAbstractScrollArea* page)
{
    page->horizontalScrollBar()->setStyleSheet(ThinHorizontalScrollBar());
    page->verticalScrollBar()->setStyleSheet(ThinVerticalScrollBar());
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    page->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Leaves the scroll bar policies as they are, so a page that wants fixed ones sets them itself, as
// UOpenSourceSettingView::InitUI does.
void USettingStyles::ApplyWideScrollBars(QAbstractScrollArea* page)
{
    const QString family = UWidgetStyleTool::StandardFontFamily();
    page->horizontalScrollBar()->setStyleSheet(
        QString("QScrollBar:horizontal{height:12px;font-family:\"%1\";font-size:16px;color:#B0B0B0;}"
                "QScrollBar::handle:horizontal{background:#2D2D2D;border-radius:6px;}"
                "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal{width:0px;height:0px;}")
            .arg(family));
    page->verticalScrollBar()->setStyleSheet(
        QString("QScrollBar:vertical{width:12px;font-family:\"%1\";font-size:16px;color:#B0B0B0;}"
                "QScrollBar::handle:vertical{background:#2D2D2D;border-radius:6px;}"
                "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{width:0px;height:0px;}")
            .arg(family));
}

QString USettingStyles::TreeStyle()
{
    // The selectors match derived classes too, so the sheet fits both the QTreeWidget of
    // USettingPage and the QTableWidget of UGroupTableView. One arg call fills both %1 places.
    // Colours of eight digits start with the alpha: #B200FFFF is cyan at 178 of 255, about 70%
    // opaque. The top border fades from cyan to the fill's #004242 and the bottom border runs the
    // other way, so the bright lines lie on the outer edges.
    return QString("QTreeView,QTableView{outline:none;background:#505050;alternate-background-color:#464646;"
                   "gridline-color:black;font-family:\"%1\";font-size:16px;}"
                   "QTreeView::item,QTableView::item{color:#D2D2D2;}"
                   "QTreeView::item:selected,QTableView::item:selected{color:#00FFFF;background:#004242;"
                   "border-left:none;border-right:none;"
                   "border-top:3px solid qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #B200FFFF,stop:1 #B2004242);"
                   "border-bottom:3px solid qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #B2004242,stop:1 #B200FFFF);}"
                   // The header elides its titles in its own font: the sections'.
                   "QHeaderView{font-family:\"%1\";font-size:16px;}"
                   "QHeaderView::section{font-size:16px;background:#303030;color:#D2D2D2;}"
                   "QTableCornerButton::section{background:#303030;}")
        .arg(UWidgetStyleTool::StandardFontFamily());
}
