#pragma once

#include "UGraphGroup.h"
#include "ZufGuiExport.h"

// The base of the view hosting an editable zone of the touch panel: it
// finds the data model of the current touch-panel user through the
// touch-panel resource manager and makes more blank pages when asked.
class ZUF_GUI_EXPORT UTouchpadEditView : public UGraphGroup
{
public:
    enum : int
    {
        ID_TOUCHPAD_RES_MANAGER = 0x100100C,
        // To the manager: the object id of the current user's data model.
        MSG_CURRENT_DATA_MODAL = 0x1001019,
        // Published: more blank pages are needed.
        PUB_MORE_BLANK_PAGES = 0x10000C3,
    };

    UTouchpadEditView(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchpadEditView() override;
    UTouchpadEditView(const UTouchpadEditView&) = delete;
    UTouchpadEditView& operator=(const UTouchpadEditView&) = delete;

    void HandleSyncMessage(UMessage* msg) override;
    virtual void CreateMoreBlankPage();

    // Looks the data model up again and listens for blank-page requests.
    void Init();
    UObject* GetDataModal() const { return m_pDataModal; }

private:
    UObject* m_pDataModal = nullptr;
    bool m_bSubscribed = false;
};
