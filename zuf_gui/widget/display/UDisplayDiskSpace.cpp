/*
 * Shows how full the patient disk is by switching between two children, a pie and a disk-full
 * button, both made hidden in the constructor. Synchronous messages drive it: one sets the tips,
 * one shows or hides the whole widget, and one brings a new used percentage. That percentage
 * updates the pie and is compared with a warning level read from the configuration on first need.
 * The level and the last percentage live outside the object, at process scope.
 */
#include "UDisplayDiskSpace.h"

#include "UButtonWithPtn.h"
#include "UColorInfoFile.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "UPieGraph.h"
#include "UWidgetState.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace
{
// No percentage can be 101: the first one of the process is always shown.
constexpr int kNoPercentYet = 101;
int g_LastUsedPercent = kNoPercentYet;
// Empty means not read yet, which keeps a configured 0 apart from a value still to be fetched.
std::optional<double> g_WarningFraction;

// The setting is read once and cached, so a later change in the configuration is not seen. If
// Assert returns for a missing setting, the fraction is 0 and the full button appears at 100
// percent used.
double WarningFraction()
{
    if (!g_WarningFraction)
    {
        const char* text = UEnvironmentConfig::GetInstance()->GetLocation("PatDiskStartWarning", true);
        if (text == nullptr)
            UException::Assert("sz_disk_check", "", __FILE__, __LINE__);
        g_WarningFraction = text != nullptr ? std::atof(text) : 0.0;
    }
    return *g_WarningFraction;
}

UString ImageName(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName(key) : UString();
}

// The child stays hidden until ShowUsedPercent chooses it, and its tip stays empty until
// MSG_SET_TIP.
void MakeHiddenChild(UWidget* child)
{
    child->SetTransparentToParent(true);
    child->SetCanBeVisible(false);
    child->SetTipEnable(true);
    child->SetTipLocation(Tip_Above);
    child->SetTip("");
}
} // namespace

UDisplayDiskSpace::UDisplayDiskSpace(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      m_nUsedColor(static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("DisplayDiskSpace_Used_Color"))),
      m_nFreeColor(
          static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("DisplayDiskSpace_UnUsed_Color")))
{
    ULayoutInfoFileParser* info = UZufGuiConfigManager::GetLayoutInfoFile();
    if (info == nullptr)
        UException::Assert("info", "", __FILE__, __LINE__);
    const int xMargin = info != nullptr ? info->GetKeyValue("ZUF_DISPLAY_DISK_SPACE_X_MARGIN", 0) : 0;
    const int yMargin = info != nullptr ? info->GetKeyValue("ZUF_DISPLAY_DISK_SPACE_Y_MARGIN", 0) : 0;

    m_pPieGraph = new UPieGraph(this, -1, static_cast<short>(xMargin), static_cast<short>(yMargin),
                                static_cast<short>(width - 2 * xMargin), static_cast<short>(height - 2 * yMargin));
    // Equal starting values; ShowUsedPercent replaces both before it first shows the pie.
    m_pPieGraph->AddSector(SECTOR_USED, 1, m_nUsedColor);
    m_pPieGraph->AddSector(SECTOR_FREE, 1, m_nFreeColor);
    MakeHiddenChild(m_pPieGraph);

    const short side = std::min(width, height);
    const short longer = std::max(width, height);
    m_pFullButton = new UButtonWithPtn(this, -1, static_cast<short>((longer - side) / 2), 0, side, side);
    m_pFullButton->SetCornerEnable(MaxCornerDirectionNum, false);
    const struct
    {
        const char* key;
        UWidgetState state;
    } icons[] = {
        {"LCD_SystemState_HardDisk_full_Normal_Key", STATE_MAX},
        {"LCD_SystemState_HardDisk_full_Disable_Key", STATE_DISABLE},
        {"LCD_SystemState_HardDisk_full_Sink_Key", STATE_SINK},
        {"LCD_SystemState_HardDisk_full_Float_Key", STATE_FLOAT},
    };
    for (const auto& icon : icons)
        m_pFullButton->AddIcon(ImageName(icon.key).CStr(), 0, 0, icon.state);
    MakeHiddenChild(m_pFullButton);

    SetPasteImgName("LCD_SystemState_HardDisk_Normal", STATE_MAX);
}

UDisplayDiskSpace::~UDisplayDiskSpace()
{
    delete m_pPieGraph;
    m_pPieGraph = nullptr;
    delete m_pFullButton;
    m_pFullButton = nullptr;
}

void UDisplayDiskSpace::ResetProcessStateForTesting()
{
    g_LastUsedPercent = kNoPercentYet;
    g_WarningFraction.reset();
}

void UDisplayDiskSpace::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_SET_TIP:
    {
        // Both children get the text, since either may be the one on display now or later.
        const char* text = reinterpret_cast<const char*>(msg->LParam);
        m_pPieGraph->SetTip(text);
        m_pFullButton->SetTip(text);
        return;
    }
    case MSG_USED_PERCENT:
        ShowUsedPercent(static_cast<int>(msg->LParam));
        return;
    case MSG_SHOW:
        if (msg->LParam == 1)
        {
            // Permission to be visible is given before Show and withdrawn after Hide;
            // ShowUsedPercent keeps the same order for the children.
            SetCanBeVisible(true);
            Show();
        }
        else
        {
            Hide();
            SetCanBeVisible(false);
        }
        return;
    default:
        UWidget::HandleSyncMessage(msg);
        return;
    }
}

void UDisplayDiskSpace::ShowUsedPercent(int used)
{
    // A share beyond the disk would turn the free sector negative and the
    // pie inside out.
    if (used < 0 || used > 100)
    {
        UException::Assert("used>=0 && used<=100", "", __FILE__, __LINE__);
        used = std::clamp(used, 0, 100);
    }
    // An unchanged value leaves visibility alone too, so repeating it does not bring back a
    // display hidden through MSG_SHOW. A changed value does allow the widget to be visible again.
    if (used == g_LastUsedPercent)
        return;
    g_LastUsedPercent = used;
    m_pPieGraph->SetSectorValue(SECTOR_USED, static_cast<float>(used));
    m_pPieGraph->SetSectorValue(SECTOR_FREE, static_cast<float>(100 - used));

    // The warning share is cut to whole percent. A fraction of 0.1 gives a limit of 90: at 89 the
    // pie is shown, at 90 the full button. A fraction of 0.125 counts as 12 and gives 88.
    const bool enoughFree = used < 100 - static_cast<int>(WarningFraction() * 100);
    UWidget* shown = enoughFree ? static_cast<UWidget*>(m_pPieGraph) : static_cast<UWidget*>(m_pFullButton);
    UWidget* hidden = enoughFree ? static_cast<UWidget*>(m_pFullButton) : static_cast<UWidget*>(m_pPieGraph);
    // The outgoing child is hidden before the other is shown, so the two do not overlap. At the
    // first percentage neither child may be visible yet, and Hide is skipped.
    if (hidden->GetCanBeVisible())
        hidden->Hide();
    hidden->SetCanBeVisible(false);
    SetCanBeVisible(true);
    shown->SetCanBeVisible(true);
    shown->Show();
}
