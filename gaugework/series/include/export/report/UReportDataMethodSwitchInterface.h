#pragma once

#include "GaugeworkExport.h"

#include <string>
#include <vector>

// The report's value-method selector as report applications see it: per
// group of value methods, the methods offered and the switch among them.
// Applications depend on the order of the operations; the destructor comes
// after them so that it moves none of them.
class GAUGEWORK_EXPORT UReportDataMethodSwitchInterface
{
public:
    UReportDataMethodSwitchInterface() = default;
    UReportDataMethodSwitchInterface(const UReportDataMethodSwitchInterface&) = default;
    UReportDataMethodSwitchInterface& operator=(const UReportDataMethodSwitchInterface&) = default;

    virtual void GetMethodList(int n_group, std::vector<std::string>& vec_captions, std::vector<int>& vec_methods,
                               int& n_current) = 0;
    virtual bool HandleMethodSwitch(int n_group, int n_method);
    virtual bool HandleMethodAsDefault(int n_group, int n_method);
    virtual bool IsMethodChange(int n_method);
    virtual void SavePresetMethod();
    // Owners delete a selector through this interface.
    virtual ~UReportDataMethodSwitchInterface();
};
