#include "UTouchpadDataModal.h"

#include "RudevUrudev.h"
#include "UException.h"
#include "UMessage.h"
#include "UTouchpadEditCmdFactory.h"
#include "UTouchpadEditNullButton.h"
#include "UTouchpadInsertCmd.h"

namespace
{
constexpr int kSubscribed[] = {
    UTouchpadDataModal::PUB_EXIT_EDIT_MODE,     UTouchpadDataModal::PUB_SHADOW_ENTERED,
    UTouchpadDataModal::PUB_SHADOW_LEFT,        UTouchpadDataModal::PUB_TOUCH_IMAGE_OPENED,
    UTouchpadDataModal::PUB_TOUCH_IMAGE_EXITED,
};
} // namespace

UTouchpadDataModal::UTouchpadDataModal(UObject* parent, int id) : UObject(parent, id)
{
    for (int msg : kSubscribed)
        SubscribeMessage(msg);
}

UTouchpadDataModal::~UTouchpadDataModal()
{
    for (int msg : kSubscribed)
        UnSubscribeMessage(msg);
}

void UTouchpadDataModal::HandleSubscribedMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case PUB_SHADOW_ENTERED:
    case PUB_TOUCH_IMAGE_OPENED: m_bBusy = true; break;
    case PUB_SHADOW_LEFT:
    case PUB_TOUCH_IMAGE_EXITED: m_bBusy = false; break;
    case PUB_EXIT_EDIT_MODE:
        if (msg->WParam == 1)
            Commit();
        else
            CancelEdit();
        break;
    default: UObject::HandleSubscribedMessage(msg); break;
    }
}

template <class Cmd> Cmd* UTouchpadDataModal::Named(Cmd* cmd)
{
    if (cmd != nullptr)
        cmd->SetModeName(m_ModeName.c_str());
    return cmd;
}

void UTouchpadDataModal::Switch(const char* first, const char* second, UStringArray& firstList,
                                UStringArray& secondList)
{
    UTouchpadEditCmdFactory* factory = GetCmdFactory();
    UTouchpadEditCommand* cmd = factory != nullptr ? Named(factory->CreateSwitchCmd(first, second)) : nullptr;
    if (cmd != nullptr)
        DoCmd(cmd, firstList, secondList);
}

bool UTouchpadDataModal::Add(UWidgetInfo* info, const char* id, UStringArray& merged, UString& text)
{
    UTouchpadEditCmdFactory* factory = GetCmdFactory();
    UTouchpadEditCommand* cmd = factory != nullptr ? Named(factory->CreateAddCmd(info, id)) : nullptr;
    if (cmd == nullptr)
        return false;
    const bool done = DoCmd(cmd, false) == EDITERR_NONE;
    if (done)
        cmd->GetMergeSpecList(merged, text);
    delete cmd;
    return done;
}

bool UTouchpadDataModal::Delete(const char* id, UStringArray& split)
{
    UTouchpadEditCmdFactory* factory = GetCmdFactory();
    UTouchpadEditCommand* cmd = factory != nullptr ? Named(factory->CreateDelCmd(id)) : nullptr;
    if (cmd == nullptr)
        return false;
    const bool done = DoCmd(cmd, false) == EDITERR_NONE;
    if (done)
        cmd->GetSplitSpecList(split);
    delete cmd;
    return done;
}

EDITERRCODE UTouchpadDataModal::Insert(const char* first, const char* second, std::string& newId)
{
    UTouchpadEditCmdFactory* factory = GetCmdFactory();
    UTouchpadInsertCmd* cmd = factory != nullptr ? Named(factory->CreateInsertCmd(first, second)) : nullptr;
    if (cmd == nullptr)
        return EDITERR_NO_COMMAND;
    EDITERRCODE result = EDITERR_NO_COMMAND;
    if (IsOperatePreset())
    {
        cmd->Do();
        newId = cmd->GetNewId();
        result = cmd->GetDoResult();
    }
    delete cmd;
    return result;
}

EDITERRCODE UTouchpadDataModal::Insert(const char* first, const char* second)
{
    UTouchpadEditCmdFactory* factory = GetCmdFactory();
    UTouchpadInsertCmd* cmd = factory != nullptr ? Named(factory->CreateInsertCmd(first, second)) : nullptr;
    if (cmd == nullptr)
        return EDITERR_NO_COMMAND;
    return DoCmd(cmd, true);
}

void UTouchpadDataModal::Deform(const char* first, const char* second, UStringArray& firstList,
                                UStringArray& secondList)
{
    UTouchpadEditCmdFactory* factory = GetCmdFactory();
    UTouchpadEditCommand* cmd = factory != nullptr ? Named(factory->CreateDeformCmd(first, second)) : nullptr;
    ZUF_ASSERT(cmd);
    if (cmd != nullptr)
        DoCmd(cmd, firstList, secondList);
}

bool UTouchpadDataModal::CanBeDeform(const char*, const char*)
{
    return false;
}

bool UTouchpadDataModal::CanBeDelete(const char*)
{
    return true;
}

void UTouchpadDataModal::Commit()
{
    UTouchpadEditCmdFactory* factory = GetCmdFactory();
    UTouchpadEditCommand* cmd = factory != nullptr ? Named(factory->CreateCommitCmd()) : nullptr;
    if (cmd != nullptr)
        DoCmd(cmd, true);
}

UTouchpadEditNullButton* UTouchpadDataModal::CreatTouchpadEditNullButton(UObject* parent, int id, int x, int y,
                                                                         int width, int height)
{
    return new UTouchpadEditNullButton(parent, id, x, y, width, height);
}

void UTouchpadDataModal::SetModeName(const char* name)
{
    if (name != nullptr)
        m_ModeName = name;
}

bool UTouchpadDataModal::IsSuportEdit()
{
    return true;
}

bool UTouchpadDataModal::IsOperatePreset()
{
    return true;
}

UWidgetInfo* UTouchpadDataModal::GetBlankPageInfo()
{
    return nullptr;
}

UAddPanelToolButtonIteratorBase* UTouchpadDataModal::GetAddPanelToolBtns()
{
    return nullptr;
}

int UTouchpadDataModal::GetAddPanelType()
{
    return kDefaultAddPanelType;
}

bool UTouchpadDataModal::CanBeEditMultiButton()
{
    return false;
}

const char* UTouchpadDataModal::GetMultiPanelTag()
{
    return nullptr;
}

UWidgetInfo* UTouchpadDataModal::GetInfoByStrId(const char*)
{
    return nullptr;
}

UWidgetInfo* UTouchpadDataModal::GetInfoByFuncid(const char*, int)
{
    return nullptr;
}

bool UTouchpadDataModal::IsSynced()
{
    return false;
}

void UTouchpadDataModal::ResetSyncData() {}
void UTouchpadDataModal::UpdateToPreset() {}
void UTouchpadDataModal::UpdateUI() {}
void UTouchpadDataModal::BeforeEnterEdit() {}
void UTouchpadDataModal::AfterEnterEdit() {}
void UTouchpadDataModal::BeforeOpenAddPanel() {}
void UTouchpadDataModal::AfterCloseAddPanel() {}
void UTouchpadDataModal::BeforeExitEdit() {}

USaveSpecButtonIteratorBase* UTouchpadDataModal::GetCanBeAddedSpecs()
{
    return nullptr;
}

USaveSpecButtonIteratorBase* UTouchpadDataModal::GetCanBeAddedSpecs(const char*)
{
    return nullptr;
}

EDITERRCODE UTouchpadDataModal::DoCmd(UTouchpadEditCommand* cmd, UStringArray& firstList, UStringArray& secondList)
{
    EDITERRCODE result = EDITERR_NONE;
    if (cmd == nullptr)
        return result;
    if (IsOperatePreset())
    {
        cmd->Do();
        result = cmd->GetDoResult();
        cmd->GetAdditionalEditList(firstList, secondList);
    }
    delete cmd;
    return result;
}

EDITERRCODE UTouchpadDataModal::DoCmd(UTouchpadEditCommand* cmd, bool deleteAfter)
{
    EDITERRCODE result = EDITERR_NONE;
    if (cmd == nullptr)
        return result;
    if (IsOperatePreset())
    {
        cmd->Do();
        result = cmd->GetDoResult();
    }
    if (deleteAfter)
        delete cmd;
    return result;
}

UTouchpadEditCmdFactory* UTouchpadDataModal::GetCmdFactory()
{
    return nullptr;
}

void UTouchpadDataModal::EnterEditMode()
{
    if (m_bEditing || RudevUrudev::GetOpenedDialogNumber() != 0 || m_bBusy || !IsSuportEdit())
        return;
    BeforeEnterEdit();
    m_bEditing = true;
    SendSyncMessage(ID_TOUCHPAD_SCREEN, MSG_ENTER_EDIT, 0, 0);
    AfterEnterEdit();
}

void UTouchpadDataModal::ExitEditMode(bool)
{
    if (!m_bEditing)
        return;
    BeforeExitEdit();
    m_bEditing = false;
    SendSyncMessage(ID_TOUCHPAD_SCREEN, MSG_EXIT_EDIT, 0, 0);
}

void UTouchpadDataModal::CancelEdit()
{
    if (!m_bEditing)
        return;
    UpdateUI();
    m_bEditing = false;
}

void UTouchpadDataModal::OpenAddPanel(UTouchpadEditNullButton* owner)
{
    BeforeOpenAddPanel();
    m_pAddPanelOwner = owner;
}

void UTouchpadDataModal::CloseAddPanel()
{
    m_pAddPanelOwner = nullptr;
    AfterCloseAddPanel();
}

void UTouchpadDataModal::UpdateAddPanel()
{
    if (m_pAddPanelOwner != nullptr)
        m_pAddPanelOwner->ReOpenAddPanel();
}

USaveSpecButtonIteratorBase* UTouchpadDataModal::GetNeedAddSpec(const char* id)
{
    USaveSpecButtonIteratorBase* specs = GetCanBeAddedSpecs(id);
    return specs != nullptr ? specs : GetCanBeAddedSpecs();
}
