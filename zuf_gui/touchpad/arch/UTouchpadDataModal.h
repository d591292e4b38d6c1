#pragma once

#include "UObject.h"
#include "UTouchpadEditCommand.h"
#include "ZufGuiExport.h"

#include <string>

class UAddPanelToolButtonIteratorBase;
class USaveSpecButtonIteratorBase;
class UString;
class UStringArray;
class UTouchpadEditCmdFactory;
class UTouchpadEditNullButton;
class UWidgetInfo;

// The owner of an editable set of touch-panel pages: it holds the edit
// mode, the mode name the application gives (every command carries it)
// and the empty place whose add panel is open, and turns each edit request
// into a command of the application's factory and runs it.
//
// The application derives from it and supplies the data, the factory and
// the commands. Without a factory, or when the factory makes no command,
// nothing runs: Add and Delete answer false, Insert 1.
//
// Entering edit mode is refused while a dialog is open and while the touch
// image or the shadow panel of the touch panel is shown. Main task only.
class ZUF_GUI_EXPORT UTouchpadDataModal : public UObject
{
public:
    enum : int
    {
        ID_TOUCHPAD_SCREEN = 0x1001002,
        // Told to the touch-panel screen on entering and leaving edit mode.
        MSG_ENTER_EDIT = 0x1001100,
        MSG_EXIT_EDIT = 0x10010FF,
        // Published: edit mode ends (wParam 1: commit), the shadow entered
        // and left, the touch image opened and exited.
        PUB_EXIT_EDIT_MODE = 0x10000C4,
        PUB_SHADOW_ENTERED = 0x100009E,
        PUB_SHADOW_LEFT = 0x100009F,
        PUB_TOUCH_IMAGE_OPENED = 0x10000A0,
        PUB_TOUCH_IMAGE_EXITED = 0x10000A1,
    };
    static constexpr int kDefaultAddPanelType = 132;

    UTouchpadDataModal(UObject* parent, int id);
    ~UTouchpadDataModal() override;
    UTouchpadDataModal(const UTouchpadDataModal&) = delete;
    UTouchpadDataModal& operator=(const UTouchpadDataModal&) = delete;

    void HandleSubscribedMessage(UMessage* msg) override;

    // The kind of data model, for the application's own use.
    virtual int GetModalKind() = 0;
    virtual void Switch(const char* first, const char* second, UStringArray& firstList, UStringArray& secondList);
    virtual bool Add(UWidgetInfo* info, const char* id, UStringArray& merged, UString& text);
    virtual bool Delete(const char* id, UStringArray& split);
    virtual EDITERRCODE Insert(const char* first, const char* second, std::string& newId);
    virtual EDITERRCODE Insert(const char* first, const char* second);
    virtual void Deform(const char* first, const char* second, UStringArray& firstList, UStringArray& secondList);
    virtual bool CanBeDeform(const char* first, const char* second);
    virtual bool CanBeDelete(const char* id);
    virtual void Commit();
    virtual UTouchpadEditNullButton* CreatTouchpadEditNullButton(UObject* parent, int id, int x, int y, int width,
                                                                 int height);
    // A null name keeps the old one.
    virtual void SetModeName(const char* name);
    virtual bool IsSuportEdit();
    virtual bool IsOperatePreset();
    virtual UWidgetInfo* GetBlankPageInfo();
    virtual UAddPanelToolButtonIteratorBase* GetAddPanelToolBtns();
    virtual int GetAddPanelType();
    virtual bool CanBeEditMultiButton();
    virtual const char* GetMultiPanelTag();
    virtual UWidgetInfo* GetInfoByStrId(const char* id);
    virtual UWidgetInfo* GetInfoByFuncid(const char* page, int funcId);
    virtual bool IsSynced();
    virtual void ResetSyncData();
    virtual void UpdateToPreset();
    virtual void UpdateUI();
    virtual void BeforeEnterEdit();
    virtual void AfterEnterEdit();
    virtual void BeforeOpenAddPanel();
    virtual void AfterCloseAddPanel();
    virtual void BeforeExitEdit();
    virtual USaveSpecButtonIteratorBase* GetCanBeAddedSpecs();
    virtual USaveSpecButtonIteratorBase* GetCanBeAddedSpecs(const char* id);
    // Runs the command (when presets are operated on), fills the two lists
    // from it and deletes it.
    virtual EDITERRCODE DoCmd(UTouchpadEditCommand* cmd, UStringArray& firstList, UStringArray& secondList);
    // Runs the command (when presets are operated on); deletes it only when
    // asked.
    virtual EDITERRCODE DoCmd(UTouchpadEditCommand* cmd, bool deleteAfter);
    virtual UTouchpadEditCmdFactory* GetCmdFactory();

    void EnterEditMode();
    void ExitEditMode(bool save);
    void CancelEdit();
    bool IsEditMode() const { return m_bEditing; }
    const std::string& GetModeName() const { return m_ModeName; }

    void OpenAddPanel(UTouchpadEditNullButton* owner);
    void CloseAddPanel();
    void UpdateAddPanel();
    UTouchpadEditNullButton* GetAddPanelOwner() const { return m_pAddPanelOwner; }
    USaveSpecButtonIteratorBase* GetNeedAddSpec(const char* id);
    bool IsBusy() const { return m_bBusy; }

private:
    // The command with the mode name, or null (nothing to run).
    template <class Cmd> Cmd* Named(Cmd* cmd);

    std::string m_ModeName;
    bool m_bEditing = false;
    UTouchpadEditNullButton* m_pAddPanelOwner = nullptr;
    bool m_bBusy = false;
};
