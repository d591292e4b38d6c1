#pragma once

#include "ZufGuiExport.h"

#include <vector>

class UAbstractAnimationWidgetItem;

// Keeps every animation widget item of the process so that at most one of
// them is shown at a time. The items are not owned: each registers itself
// for its own lifetime. Main task only.
class ZUF_GUI_EXPORT UAbstractAnimationWidgetManager
{
public:
    // Made on first use; lives until the process ends.
    static UAbstractAnimationWidgetManager* Instance();

    virtual ~UAbstractAnimationWidgetManager();

    UAbstractAnimationWidgetManager(const UAbstractAnimationWidgetManager&) = delete;
    UAbstractAnimationWidgetManager& operator=(const UAbstractAnimationWidgetManager&) = delete;

    // An item already registered is reported and kept once.
    virtual void RegisterAnimationWidgetItem(UAbstractAnimationWidgetItem* item);
    // Null is ignored.
    virtual void UnRegisterAnimationWidgetItem(UAbstractAnimationWidgetItem* item);
    // Hides every other registered item, in registration order.
    virtual void OnAnimationWidgetItemShow(UAbstractAnimationWidgetItem* item);
    virtual void OnAnimationWidgetItemHide(UAbstractAnimationWidgetItem* item);

    // Hides every registered item, shown or not, in registration order.
    void HideAllElement();

    // The registered items in order.
    const std::vector<UAbstractAnimationWidgetItem*>& Items() const { return m_Items; }

protected:
    UAbstractAnimationWidgetManager();

private:
    void HideAllOtherElement(UAbstractAnimationWidgetItem* kept);
    void AddElement(UAbstractAnimationWidgetItem* item);
    void DeleteElement(UAbstractAnimationWidgetItem* item);
    bool InquiryElement(UAbstractAnimationWidgetItem* item) const;
    void Init();
    void DeInit();

    static UAbstractAnimationWidgetManager* mInstance;

    std::vector<UAbstractAnimationWidgetItem*> m_Items;
};
