#pragma once

#include "ResUserInfo.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UAbstractMultiButtonSpec;

// A request for the multi-button panel: the buttons (an owned clone of a
// spec), the navigation functions shown beside them and the current one, a
// text and whether the request is compatible. Copies are deep.
class ZUF_GUI_EXPORT UMultiButtonResUserInfo : public ResUserInfo
{
public:
    static constexpr int MAX_NAVIGATION_NUM = 15;
    static constexpr int32_t NO_NAVIGATION_ID = -10;

    UMultiButtonResUserInfo();
    UMultiButtonResUserInfo(const UMultiButtonResUserInfo& other);
    UMultiButtonResUserInfo& operator=(const UMultiButtonResUserInfo& other);
    ~UMultiButtonResUserInfo() override;

    ResUserInfo* Clone() const override;
    // Frees the spec and forgets it.
    void FreeRes() override;

    // Keeps a clone of the spec (none for null).
    void SetSpec(const UAbstractMultiButtonSpec* spec);
    // The first count ids, at most MAX_NAVIGATION_NUM (a larger count is
    // reported); the id at the index becomes the current one when the index
    // lies among those copied, else there is none. Null ids copy nothing.
    void SetNavigation(const int32_t* ids, int count, int index);
    // Keeps a copy of the text (none for null).
    void SetText(const char* text);

    UAbstractMultiButtonSpec* m_pSpec = nullptr;
    int32_t mNavigationIds[MAX_NAVIGATION_NUM];
    int32_t mNavigationNum = 1;
    int32_t mCurNavigationId = NO_NAVIGATION_ID;
    char* m_pText = nullptr;
    bool mCompatible = true;
};
