/*
 * Passes fill-rectangle queries on to whichever tool is installed at the time, through one shared
 * instance that owns that tool.
 */
#include "UInquireToolForVistelleManager.h"

#include "UInquireToolForVistelle.h"

UInquireToolForVistelleManager* UInquireToolForVistelleManager::mInstance = nullptr;

UInquireToolForVistelleManager* UInquireToolForVistelleManager::Instance()
{
    if (mInstance == nullptr)
        mInstance = new UInquireToolForVistelleManager;
    return mInstance;
}

UInquireToolForVistelleManager::~UInquireToolForVistelleManager()
{
    delete m_pInquireTool;
}

void UInquireToolForVistelleManager::SetInquireTool(UInquireToolForVistelle* tool)
{
    // Installing the current tool again must change nothing: going on would delete the object and
    // then keep a pointer to it.
    if (tool == m_pInquireTool)
        return;
    delete m_pInquireTool;
    m_pInquireTool = tool;
}

void UInquireToolForVistelleManager::InquireFillRect(std::vector<URect>& rects, short width, short height)
{
    if (m_pInquireTool != nullptr)
        m_pInquireTool->InquireFillRect(rects, width, height);
}
