#pragma once

#include "UUIStyleType.h"
#include "ZufGuiExport.h"

#include <map>

class UAbstractUIDelegate;
class UCtrlAbstractFactory;
class UGraphObject;
class UObject;

// The delegate that paints and creates the widgets of each type code. The
// application registers one delegate per code at start-up; the manager owns
// them. GUI thread only; only the making of the instance is guarded.
class ZUF_GUI_EXPORT UUIManager
{
public:
    // Made on first use; destroyed at process exit.
    static UUIManager* Instance();

    // Deletes every registered delegate.
    virtual ~UUIManager();
    // Takes the delegate and deletes the one it replaces. Nothing for a null
    // delegate or a negative type; registering the delegate the type already
    // has keeps it.
    virtual void RegisterUIDelegate(int type, UAbstractUIDelegate* delegate);
    // Null when the type has none.
    virtual UAbstractUIDelegate* GetWidgetUIDelegate(int type);

    // The widget the type's delegate creates, given the style; null,
    // reported, when the type has no delegate.
    UGraphObject* CreateWidget(int type, UUIStyleType style, UObject* parent, int id, short x, short y, short width,
                               short height, UCtrlAbstractFactory* factory);

    // For test programs: deletes every delegate, as at process start.
    void ResetForTesting();

    UUIManager(const UUIManager&) = delete;
    UUIManager& operator=(const UUIManager&) = delete;

private:
    UUIManager() = default;

    void DeleteAll();

    std::map<int, UAbstractUIDelegate*> m_Delegates; // owned
};
