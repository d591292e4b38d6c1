#include "UMeasItemStarter.h"

#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UObject.h"
#include "UViewConfirmDlg.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <vector>

namespace
{
constexpr int kMeasManagerId = 2471;
// lParam: the address of a list of study ids.
constexpr int kMsgStartStudy = 26141;
// wParam: the ruler type; lParam: the item's id.
constexpr int kMsgStartItemWithRuler = 26239;
} // namespace

void UMeasItemStarter::StartMeasItem(const std::string& str_unique_name, RULER_TYPE e_ruler_type)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    const int32_t n_id = p_manager->GetIdByUniqueName(str_unique_name);
    const UBaseMeasOpDef* p_def = p_manager->GetOpItemById(n_id);

    UObject sender(nullptr, 0);
    if (p_def != nullptr && p_def->IsStudyOp())
    {
        std::vector<int32_t> vec_studies{n_id};
        sender.SendSyncMessage(kMeasManagerId, kMsgStartStudy, 0, reinterpret_cast<long long>(&vec_studies));
        return;
    }
    sender.SendSyncMessage(kMeasManagerId, kMsgStartItemWithRuler, static_cast<short>(e_ruler_type), n_id);
}

bool UMeasItemStarter::StartFromButton(QWidget* p_parent, const std::string& str_unique_name, RULER_TYPE e_ruler_type)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    if (p_manager->ExplainUnknownName(str_unique_name).empty())
    {
        StartMeasItem(str_unique_name, e_ruler_type);
        return true;
    }
    // The logged text names the file, whose path may be of any length; the
    // box says in a few words what is wrong and what helps, so that all of
    // it shows.
    const std::string str_box_text = p_manager->BoxTextOfUnknownName(str_unique_name);
    // Pressing again while the box is up replaces it.
    static QPointer<UViewConfirmDlg> s_pBox;
    if (s_pBox != nullptr)
        s_pBox->close();
    s_pBox = new UViewConfirmDlg(p_parent, UVIEW_DLG_WARNING, QObject::tr("Warning"),
                                 QString::fromStdString(str_box_text), QObject::tr("OK"), QString(), QString());
    s_pBox->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    s_pBox->setAttribute(Qt::WA_DeleteOnClose);
    s_pBox->open();
    return false;
}
