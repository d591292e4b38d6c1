#pragma once

#include "HaldenExport.h"
#include "UColorChangableWidget.h"

#include <functional>

class UNChoose1Button;

// The column that a group button folds out. A child's choose request
// picks the matching row of its logical parent (the child's id less
// 0x8000), when the user confirms it or no confirmation is asked for.
class HALDEN_EXPORT UGroupButtonContainer : public UColorChangableWidget
{
public:
    static constexpr int kType = 180;
    static constexpr int REQ_CHOOSE = 0x1002053;
    static constexpr int kChildIdBase = 0x8000;
    static constexpr unsigned kBackground = 0x010101;

    UGroupButtonContainer(UObject* parent, int id, int x, int y, int width, int height);
    // Tells the logical parent it is going.
    ~UGroupButtonContainer() override;

    int GetType() const override { return kType; }
    UString GetWidgetType() override;
    void HandleChildRequest(UChildMessage* request) override;

    void SetLogicalParent(UNChoose1Button* parent) { m_pLogicalParent = parent; }
    UNChoose1Button* GetLogicalParentButton() const { return m_pLogicalParent; }
    void SetFuncUserConfirm(std::function<bool()> confirm) { m_UserConfirm = std::move(confirm); }

private:
    UNChoose1Button* m_pLogicalParent = nullptr;
    std::function<bool()> m_UserConfirm;
};
