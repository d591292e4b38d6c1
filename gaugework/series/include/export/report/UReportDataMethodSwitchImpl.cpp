/*
 * Offers a group's value methods, switches between them and turns the chosen one into the
 * definitions' default. A switch records the method per group and hands a proxy the group's item
 * set. The default step repeats the switch and then goes through that same set, so it has nothing
 * to work on until a switch for the group got past the module check. Saving is a separate call.
 */
#include "UReportDataMethodSwitchImpl.h"

#include "UBaseMeasItemDefEx.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UModifyMeasMethodByTemplateProxy_Report.h"
#include "UObject.h"
#include "UReportDataManagerV2.h"

namespace
{
constexpr int kMeasPresetServiceId = 2478;
constexpr int kMsgSaveMeasPreset = 26360;

bool IsMainReportModule(int n_module)
{
    return n_module == 1 || n_module == 5 || n_module == 6;
}
} // namespace

UReportDataMethodSwitchImpl::~UReportDataMethodSwitchImpl() = default;

int UReportDataMethodSwitchImpl::GetGroupMethod(int n_group) const
{
    auto it = m_mapGroupMethods.find(n_group);
    return it == m_mapGroupMethods.end() ? s_nNoMethod : it->second;
}

void UReportDataMethodSwitchImpl::GetMethodList(int n_group, std::vector<std::string>& vec_captions,
                                                std::vector<int>& vec_methods, int& n_current)
{
    // Without a manager the outputs, n_current included, stay as the caller passed them; otherwise
    // entries are appended to what the vectors hold.
    if (m_pManager == nullptr)
        return;
    n_current = GetGroupMethod(n_group);
    // A group without a recorded method adds 10, 0, 1, 2, 3, so that n_current, then 10, is in the
    // list too; a switched one adds 0 to 3.
    if (n_current == s_nNoMethod)
    {
        vec_captions.emplace_back("*");
        vec_methods.push_back(s_nNoMethod);
    }
    const std::pair<const char*, int> methods[] = {{"Last", 0}, {"Avg", 1}, {"Max", 2}, {"Min", 3}};
    for (const auto& method : methods)
    {
        vec_captions.emplace_back(method.first);
        vec_methods.push_back(method.second);
    }
}

bool UReportDataMethodSwitchImpl::HandleMethodSwitch(int n_group, int n_method)
{
    if (n_method == GetGroupMethod(n_group))
        return false;
    // True here tells that the request differs from the stored method, not that values changed;
    // nothing is recorded.
    if (m_pManager == nullptr || !IsMainReportModule(m_pManager->GetCurDisplayReportModule()))
        return true;
    if (n_method > MEAN_USE_MIN)
        UException::Assert("e_method >= MEAN_USE_LATEST && e_method <= MEAN_USE_MIN", "", __FILE__, __LINE__);
    // Creates an empty set on the first switch; map references survive later insertions.
    std::set<int>& set_items = m_mapGroupItems[n_group];
    m_mapGroupMethods[n_group] = n_method;
    UModifyMeasMethodByTemplateProxy_Report proxy(m_pManager->GetDBInterface(), m_pManager->GetCurReportTemplate(),
                                                  m_pManager->GetCurFetus(), n_method,
                                                  m_pManager->GetCurDisplayReportModule(), n_group, &set_items);
    proxy.Execute();
    return true;
}

bool UReportDataMethodSwitchImpl::HandleMethodAsDefault(int n_group, int n_method)
{
    // The result is ignored: when the method is already current, the items of the earlier switch
    // still serve.
    HandleMethodSwitch(n_group, n_method);
    auto it = m_mapGroupItems.find(n_group);
    if (n_method == s_nNoMethod || it == m_mapGroupItems.end())
        return false;
    int n_default = -1;
    // Definitions number the methods differently: Max, 2 here, becomes -7, and an item already at
    // -7 does not count as changed.
    switch (n_method)
    {
    case 0:
        n_default = -2;
        break;
    case 1:
        n_default = -1;
        break;
    case 2:
        n_default = -7;
        break;
    case 3:
        n_default = -6;
        break;
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        break;
    }
    bool b_changed = false;
    for (int n_item : it->second)
    {
        UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item);
        if (p_item != nullptr && p_item->GetMeasMethod() != n_default)
        {
            p_item->SetMeasMethod(n_default);
            b_changed = true;
        }
    }
    return b_changed;
}

// Compares with 10 only, not with a group's current method.
bool UReportDataMethodSwitchImpl::IsMethodChange(int n_method) { return n_method != s_nNoMethod; }

void UReportDataMethodSwitchImpl::SavePresetMethod()
{
    // The message carries neither group nor method.
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kMeasPresetServiceId, kMsgSaveMeasPreset, 0, 0);
}
