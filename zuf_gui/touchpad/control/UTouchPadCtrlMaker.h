#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UObject;
class UTouchPadActionInterface;

// The description of one touch panel a client wants shown: its navigation
// list, the active navigation page and the data model whose edit mode
// belongs to it. Concrete makers build the panel's controls into the
// container that shows them and copy themselves.
class ZUF_GUI_EXPORT UTouchPadCtrlMaker
{
public:
    UTouchPadCtrlMaker() = default;
    UTouchPadCtrlMaker(const UTouchPadCtrlMaker& other) = default;
    UTouchPadCtrlMaker& operator=(const UTouchPadCtrlMaker& other) = default;

    virtual ~UTouchPadCtrlMaker();
    // Builds the panel's controls into the container.
    virtual void Make(UObject* container) = 0;
    virtual void AppendNavi(int pageId);
    virtual void DoWork(UTouchPadActionInterface* container);
    // A heap copy of the concrete maker; null here.
    virtual UTouchPadCtrlMaker* Clone() const;
    virtual int32_t GetNavActivePageId();
    virtual bool CanBeCompatible() const;
    // The object id of the panel's edit data model; 0 for none.
    virtual int GetModalId() const;

    std::vector<int32_t> GetNavs() const { return m_Navs; }
    void SetNavs(const std::vector<int32_t>& navs) { m_Navs = navs; }
    void SetNavActivePageId(int32_t id) { m_nNavActivePageId = id; }

private:
    std::vector<int32_t> m_Navs;
    int32_t m_nNavActivePageId = 0;
};
