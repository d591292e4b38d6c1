#pragma once

#include "UIfPageDrawDelegate.h"

class UIfDummyPainter;

// Walks a page without drawing to list its pictures in the page's cache
// entry.
class ZUF_GUI_EXPORT UIfPageDrawDelegateGetImgInfo : public UIfPageDrawDelegate
{
public:
    UIfPageDrawDelegateGetImgInfo();
    ~UIfPageDrawDelegateGetImgInfo() override;

    void OnImage(UXmlNode* node, Origin origin) override;

    // The page whose entry takes the pictures.
    int m_pageIndex = -1;

private:
    UIfDummyPainter* m_pDummy;
};
