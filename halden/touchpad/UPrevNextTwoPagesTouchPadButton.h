#pragma once

#include "HaldenExport.h"
#include "UPrevNextTouchPadButton.h"

#include <cstdint>
#include <string>

// The previous/next control for exactly two pages: one full-size half at a
// time, the next half on the first page and the previous half on the
// second; it mails its parent at the release and swaps the halves.
class HALDEN_EXPORT UPrevNextTwoPagesTouchPadButton : public UPrevNextTouchPadButton
{
public:
    static constexpr int kType = 168;

    UPrevNextTwoPagesTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);

    int GetType() const override { return kType; }
    const char* GetPasteImgName() override;
    void HandleChildMessage(UChildMessage* mail) override;
    void UpdateWidgetState() override;

    int GetTwoPagesImageIndex() const { return m_nTwoPagesImageIndex; }

private:
    // 0 shows the previous half only, 1 the next half only.
    void EnableSide(int side);
    static void ShowHalf(USingleSideTouchPadButton* half, bool show);

    int32_t m_nTwoPagesImageIndex = 1;
    std::string m_TwoPagesImageNames[4];
};
