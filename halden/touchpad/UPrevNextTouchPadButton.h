#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

#include <cstdint>
#include <string>

class USingleSideTouchPadButton;

// One control with a previous-page and a next-page half. It follows the
// page state a pages panel publishes, enables the halves that make sense,
// hides itself with one page, and mails its parent which half was pressed,
// at the press.
class HALDEN_EXPORT UPrevNextTouchPadButton : public UTouchPadButton
{
public:
    static constexpr int kType = 167;
    // wParam: page count; lParam: the current page (from 0).
    static constexpr int PUB_PAGE_STATE = 0x1050001;
    // lParam: 1 the previous page, 0 the next page.
    static constexpr int MAIL_TURN_PAGE = 0x100341B;
    static constexpr int kPrevButtonId = 34817;
    static constexpr int kNextButtonId = 34818;
    static constexpr int kImageCount = 7;

    UPrevNextTouchPadButton(UObject* parent, int id, int x, int y, int width, int height, int gap);
    ~UPrevNextTouchPadButton() override;

    int GetType() const override { return kType; }
    // The image of the current situation; null for an empty name.
    const char* GetPasteImgName() override;
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;
    void HandleSyncMessage(UMessage* msg) override;

    // --- appended, in this order ----------------------------------------------------
    virtual void UpdateWidgetState();

    int GetCurrentPage() const { return mCurrentPage; }
    int GetTotalPage() const { return mTotalPages; }
    int GetImageIndex() const { return m_nImageIndex; }
    void SetAppUiStyle(const std::string& style) override { m_strAppUiStyle = style; }
    USingleSideTouchPadButton* GetPrevButton() const { return m_pPrevButton; }
    USingleSideTouchPadButton* GetNextButton() const { return m_pNextButton; }

protected:
    // A half of the given size with its side's images.
    USingleSideTouchPadButton* MakeHalf(bool previous, int x, int width, int height);
    // Whether the page state has come yet.
    bool HasPageState() const { return mCurrentPage != -1 || mTotalPages != -1; }
    static bool IsPressed(const USingleSideTouchPadButton* half);

    USingleSideTouchPadButton* m_pPrevButton = nullptr;
    USingleSideTouchPadButton* m_pNextButton = nullptr;
    int32_t mCurrentPage = -1;
    int32_t mTotalPages = -1;
    int32_t m_nImageIndex = 2;
    std::string m_ImageNames[kImageCount];
    std::string m_strAppUiStyle;
};
