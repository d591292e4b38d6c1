#pragma once

#include "UExamTableItemFileInfo.h"

#include <QFrame>

#include <vector>

class UImgList;
class UViewButton;
class UViewExamReviewListItemWidget;

// The exam browser's thumbnail strip: one tile per file of the chosen exam
// (or follow-up file of the chosen patient), checked one by one or all at
// once, its tiles' clicks, checks, label edits and quick-tool requests
// passed on to whichever view feeds it.
class UImageListView : public QFrame
{
    Q_OBJECT
public:
    explicit UImageListView(QWidget* parent);

    UImgList* List() const { return m_pImgList; }
    UViewButton* SelectAllButton() const { return m_pSelectAllButton; }
    // The tile in row order; null outside the list.
    UViewExamReviewListItemWidget* TileAt(int row) const;

signals:
    void doubleClicked(int);
    void sigItemChecked(int, bool);
    void sigIsSelectedAll(int, bool&);
    void sigThumbnailInfoChanged(UExamTableItemFileInfo);
    void sigImgQuickToolClick(int);

public slots:
    void slotAddImg(UExamTableItemFileInfo* info);
    void slotDeleteFile(std::vector<int>);
    void slotClearImg();
    void onSelectAll();
    void slotSetChecked(int, bool);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    UViewButton* m_pSelectAllButton = nullptr;
    UImgList* m_pImgList = nullptr;
    bool m_bAllChecked = false;
};
