#pragma once

#include "CursorList.h"
#include "UGraphObject.h"
#include "UPoint.h"
#include "URect.h"
#include "URegion.h"
#include "UString.h"
#include "UUIStyleType.h"

#include <cstdint>

class UAbstractSpeechApplicationAssistant;

// The state of a graphic object, kept apart so the class holds one pointer.
class UGraphObjectPrivate
{
public:
    explicit UGraphObjectPrivate(UGraphObject* owner);
    virtual ~UGraphObjectPrivate();

    UGraphObjectPrivate(const UGraphObjectPrivate&) = delete;
    UGraphObjectPrivate& operator=(const UGraphObjectPrivate&) = delete;

    UGraphObject* m_pOwner;
    bool m_bCanBeFocusTerminal = true;
    bool m_bTransparent = false;
    UPoint m_Posi{0, 0};
    UAbstractUIDelegate* m_pUserDefUIDelegate = nullptr; // owned
    UUIBuilder* m_pUIBuilder = nullptr;                    // owned
    UUIStyleType m_eUIStyleType = MaxUIStyleType;
    URegion* m_pSysDirtyRegion = nullptr; // the screen's
    bool m_bCanBeVisible = true;
    bool m_bFocusEnable = false;
    bool m_bFocusActive = false;
    UGraphObject* m_pFocus = nullptr;
    int m_nFocusIndex = -1;
    bool m_bUsable = true;
    UString m_GraphObjectName;
    UFocusExchangeStrategy* m_pFocusExchangeStrategy = nullptr; // shared, not owned
    int m_nCaptureMousePriority = 2;
    // The class answered HitTestBeyondClipRegion when last shown.
    bool m_bHitBeyondClip = false;
    // Listed among the objects every move must reach.
    bool m_bEveryMove = false;
    CursorList m_eCursorType = IDU_ARROW;
    int m_eCursorSource = 0;
    char* m_pLeftKeyFlag = nullptr;  // owned
    char* m_pRightKeyFlag = nullptr; // owned
    const short* m_pCursorResourceBitmap = nullptr;
    UCursorStrategy* m_pCursorStrategy = nullptr; // owned
    ULocatedStatus m_eLocatedStatus = LOCATED_NONE;
    bool m_bHasGesture = false;
    URect m_BoundRect;
    URect m_ShapeRect;
    URegion m_ClipRegion;
    // Beside the clip region, so that they share its cache lines: the mouse
    // walk reads them of every child it tests or offers a move.
    // m_nEveryMoveMark equals the walk's current mark when this object, or
    // one below it, must get every move.
    uint64_t m_nEveryMoveMark = 0;
    UGraphObjectState* m_pGraphState = nullptr; // owned; set by the object's constructor
    bool m_bVisible = false;
    bool m_bHasMouse = false;
    bool m_bMouseTransparent = false;
    URegion m_CoverRegion;
    UString m_OperationLogName;
    bool m_bAcceptDrops = false;
    bool m_bEditable = false;
    bool m_bEditing = false;
    UAbstractSpeechApplicationAssistant* m_pSpeechAssistant = nullptr; // owned
};
