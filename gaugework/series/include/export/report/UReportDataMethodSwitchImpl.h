#pragma once

#include "UReportDataMethodSwitchInterface.h"

#include <map>
#include <set>

class UReportDataManagerV2;

// The method selector of a report over its data manager: remembers the
// method last chosen per group and the items each group's switches
// changed, so that a later switch changes the same values again and
// "as default" can make it the definition's method. Main task only.
class GAUGEWORK_EXPORT UReportDataMethodSwitchImpl : public UReportDataMethodSwitchInterface
{
public:
    // The method of a group that was never switched: no common method.
    static constexpr int s_nNoMethod = 10;

    explicit UReportDataMethodSwitchImpl(UReportDataManagerV2* p_manager) : m_pManager(p_manager) {}
    ~UReportDataMethodSwitchImpl() override;

    void GetMethodList(int n_group, std::vector<std::string>& vec_captions, std::vector<int>& vec_methods,
                       int& n_current) override;
    bool HandleMethodSwitch(int n_group, int n_method) override;
    bool HandleMethodAsDefault(int n_group, int n_method) override;
    bool IsMethodChange(int n_method) override;
    void SavePresetMethod() override;

    int GetGroupMethod(int n_group) const;

private:
    UReportDataManagerV2* m_pManager = nullptr;
    std::map<int, int> m_mapGroupMethods;
    std::map<int, std::set<int>> m_mapGroupItems;
};
