/*
 * Keeps tiles as item widgets and a map from file index to list item, so that callers can delete
 * or find a tile without knowing its row. The tile size is stored as well: SetItemSize applies it
 * to the present tiles and AddItem to later ones. Map and list have to change together, because
 * the map holds plain pointers to items the list owns.
 */
#include "UImgList.h"

#include "ImgItemDelegate.h"

UImgList::UImgList(QWidget* parent, bool bordered) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSpacing(15);
    setStyleSheet(QString("QListWidget{background:transparent;margin:0px;%1}"
                          "QScrollBar{background:transparent;border:none;}"
                          "QScrollBar:horizontal{height:10px;}"
                          "QScrollBar:vertical{width:10px;}"
                          "QScrollBar::handle{background:#505050;border-radius:6px;}"
                          "QScrollBar::handle:hover{background:#9D9D9D;}"
                          "QScrollBar::add-line,QScrollBar::sub-line,QScrollBar::add-page,QScrollBar::sub-page"
                          "{background:none;border:none;width:0px;height:0px;}")
                      .arg(bordered ? "border:1px solid #000000;" : "border:none;"));
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    setItemDelegate(new ImgItemDelegate(this));
}

void UImgList::AddItem(QWidget* tile, int fileIndex)
{
    auto* item = new QListWidgetItem();
    // Both sizes are zero until the first SetItemSize; until then the tile keeps its own size and
    // the item takes its hint from it.
    if (m_nItemWidth != 0 && m_nItemHeight != 0)
    {
        tile->setFixedSize(m_nItemWidth, m_nItemHeight);
        item->setSizeHint(QSize(m_nItemWidth, m_nItemHeight));
    }
    else
    {
        item->setSizeHint(tile->size());
    }
    addItem(item);
    setItemWidget(item, tile);
    if (fileIndex != -1)
        m_mapItems[fileIndex] = item;
    connect(tile, SIGNAL(doubleClicked(int)), this, SIGNAL(doubleClicked(int)));
    connect(tile, SIGNAL(clicked(int)), this, SIGNAL(clicked(int)));
    connect(tile, SIGNAL(toggled(int, bool)), this, SIGNAL(toggled(int, bool)));
    connect(tile, SIGNAL(sigThumbnailInfoChanged(UExamTableItemFileInfo)), this,
            SIGNAL(sigThumbnailInfoChanged(UExamTableItemFileInfo)));
    connect(tile, SIGNAL(sigImgQuickToolClick(int)), this, SIGNAL(sigImgQuickToolClick(int)));
}

void UImgList::DeleteItem(int fileIndex)
{
    const auto found = m_mapItems.find(fileIndex);
    if (found == m_mapItems.end())
        return;
    QListWidgetItem* item = found.value();
    // The mapping goes first, while the item still exists. takeItem then passes ownership to the
    // caller, hence the delete.
    m_mapItems.erase(found);
    delete takeItem(row(item));
    viewport()->update();
}

void UImgList::SetItemSize(int width, int height)
{
    m_nItemWidth = width;
    m_nItemHeight = height;
    for (int i = 0; i < count(); ++i)
    {
        QListWidgetItem* entry = item(i);
        // Tile and hint get the same size, or the tile would no longer fit the cell laid out for
        // it.
        if (QWidget* tile = itemWidget(entry))
            tile->setFixedSize(width, height);
        entry->setSizeHint(QSize(width, height));
    }
}

void UImgList::ClearItems()
{
    // Clearing deletes the items, so the map would be left with dangling pointers if it were not
    // emptied too.
    clear();
    m_mapItems.clear();
}

QWidget* UImgList::TileOf(int fileIndex) const
{
    const auto found = m_mapItems.constFind(fileIndex);
    return found != m_mapItems.constEnd() ? itemWidget(found.value()) : nullptr;
}
