#pragma once

#include "UExamTableItemFileInfo.h"

#include <QListWidget>
#include <QMap>

class QListWidgetItem;

// The exam browser's list of thumbnail tiles (icon mode): each item carries
// its tile as item widget and is found again by its file index. The list
// passes its tiles' signals on unchanged.
class UImgList : public QListWidget
{
    Q_OBJECT
public:
    UImgList(QWidget* parent, bool bordered);

    // The list adopts the tile. A file index of -1 is not mapped; a later
    // tile of the same index takes the mapping over.
    void AddItem(QWidget* tile, int fileIndex);
    void DeleteItem(int fileIndex);
    void SetItemSize(int width, int height);
    // Empties the list and its map.
    void ClearItems();
    // The tile of the item mapped to the index; null when none is.
    QWidget* TileOf(int fileIndex) const;

signals:
    void doubleClicked(int);
    void clicked(int id);
    void toggled(int, bool);
    void sigThumbnailInfoChanged(UExamTableItemFileInfo);
    void sigImgQuickToolClick(int);

private:
    int m_nItemWidth = 0;
    int m_nItemHeight = 0;
    QMap<int, QListWidgetItem*> m_mapItems;
};
