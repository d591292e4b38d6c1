#pragma once

#include "UFontDescriptor.h"
#include "UNewWidgetInfo.h"
#include "UString.h"
#include "UStringArray.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <utility>
#include <vector>

class UAbstractBorderCreateStrategy;
class UMultiText;
class UObject;

// The state of a widget beyond its view: the record every widget owns, so
// that the widget class itself stays small. Plain data; the widget keeps
// it consistent. The owned C strings are freed by the destructor.
class ZUF_GUI_EXPORT UWidgetPrivate
{
public:
    explicit UWidgetPrivate(UWidget* owner);
    ~UWidgetPrivate();
    UWidgetPrivate(const UWidgetPrivate&) = delete;
    UWidgetPrivate& operator=(const UWidgetPrivate&) = delete;

    // Replaces an owned C string with a copy of text (null clears it).
    static void ReplaceString(char*& slot, const char* text);

    UWidget* m_pOwner;
    UMultiText* m_pCaptionCompletePopup = nullptr;
    UMultiText* m_pTipBar = nullptr;
    bool m_bTipEnabled = false;
    bool m_bDisplayCaptionComplete = false;
    bool m_bCaptionShroudWidget = true;
    int16_t m_nTipHeight = -1;
    int16_t m_nTipWidth = -1;
    // The layout key "MaxTipWidth".
    int16_t m_nMaxTipWidth;
    char* m_pTipText = nullptr;
    int32_t m_nTickTimes = 0;
    int32_t m_nTipX = -1;
    int32_t m_nTipY = -1;
    bool m_bTipXAppointed = false;
    bool m_bTipYAppointed = false;
    TipLocation m_eTipLocation = Tip_AtCursor;
    UString m_strCaption;
    int16_t m_nCaptionLength = 0;
    UString m_strVisibleCaption;
    UString m_strDescription;
    UBorderStyle m_eBorderStyle = 0;
    uint8_t m_nBorderThickness = 1;
    UTextHAlign m_eTextHAlign = Align_HCenter;
    UTextVAlign m_eTextVAlign = Align_VCenter;
    // Not owned: the system font unless set.
    UFontDescriptor* m_pTextFont;
    UFontDescriptor m_OwnFont;
    bool m_bHasBorder = false;
    bool m_bHighlight = false;
    int16_t m_nTextLeftMargin = 3;
    int16_t m_nTextRightMargin = 3;
    int16_t m_nTextVMargin = 2;
    UWidget::UCaptionDim m_CaptionDim;
    char* m_pClipImgName = nullptr;
    char* m_pPasteImgNames[UWidget::STATE_MAX] = {};
    bool m_bNeedSoftKeyBoard = false;
    bool m_bAutoCloseSoftKeyBoard = true;
    int32_t m_eSoftKeyBoardType = 0;
    int32_t m_nNumericSoftKeyBoardLower = -1;
    int32_t m_nNumericSoftKeyBoardUpper = -1;
    bool m_bAutoCapsFirstLetter = false;
    bool m_bCanReceiveBlankDoubleClick = false;
    bool m_bMovedByPanGesture = false;
    UPanDirectionLimit m_ePanDirectionLimit = Pan_Any;
    UPanDirectionLimit m_ePanDirection = Pan_Horizontal;
    bool m_bPanDirectionConfirmed = false;
    UWidget::TextShowMode m_eCaptionShowMode = UWidget::SingleLine;
    int32_t m_nGestureSenseLeft = 0;
    int32_t m_nGestureSenseTop = 0;
    int32_t m_nGestureSenseRight = 0;
    int32_t m_nGestureSenseBottom = 0;
    bool m_bGestureSenseRegionSet = false;
    bool m_bForcePaintBackGround = false;
    UWidget* m_pBuddyWidget = nullptr;
    bool m_bNeedSyncWithBuddy = true;
    bool m_bNotified = false;
    bool m_bNeedReverseColorStorage = true;
    bool m_bIsLeafWidget = false;
    UWidget* m_pLeadDisplayWidget = nullptr;
    std::vector<UWidget*> m_FollowDisplayWidgets;
    // Owned.
    UAbstractBorderCreateStrategy* m_pBorderCreateStrategy = nullptr;
    // 0 not asked, 1 the caption fits, 2 it does not.
    int32_t m_nCaptionCompleteState = 0;
    UWidget* m_pBuddyLabel = nullptr;
    // Owned; exists while the widget is being edited.
    UObject* m_pEditDelButton = nullptr;
    bool m_bVisibleBeforeEdit = true;
    UString m_strUserData;
    UStringArray m_SetPropertyKeys;
    std::vector<std::pair<UString, UString>> m_AdditionalProperties;
    UNewWidgetInfo m_SubstituteWidgetInfo;
};
