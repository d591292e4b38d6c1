#pragma once

// An inquire tool that answers fixed rectangles and notes the sizes it was
// asked for, installed for the scope; the manager is left without a tool
// after.

#include "UInquireToolForVistelle.h"
#include "UInquireToolForVistelleManager.h"

#include <utility>
#include <vector>

class FixedRectsVistelleTool : public UInquireToolForVistelle
{
public:
    FixedRectsVistelleTool(std::vector<URect> rects, std::vector<std::pair<short, short>>* asked)
        : m_Rects(std::move(rects)), m_pAsked(asked)
    {
    }
    void InquireFillRect(std::vector<URect>& rects, short width, short height) override
    {
        if (m_pAsked != nullptr)
            m_pAsked->emplace_back(width, height);
        rects.insert(rects.end(), m_Rects.begin(), m_Rects.end());
    }

private:
    std::vector<URect> m_Rects;
    std::vector<std::pair<short, short>>* m_pAsked;
};

class ScopedVistelleTool
{
public:
    // Installs the tool (null: none); the manager owns it.
    explicit ScopedVistelleTool(UInquireToolForVistelle* tool)
    {
        UInquireToolForVistelleManager::Instance()->SetInquireTool(tool);
    }
    ~ScopedVistelleTool() { UInquireToolForVistelleManager::Instance()->SetInquireTool(nullptr); }
    ScopedVistelleTool(const ScopedVistelleTool&) = delete;
    ScopedVistelleTool& operator=(const ScopedVistelleTool&) = delete;
};
