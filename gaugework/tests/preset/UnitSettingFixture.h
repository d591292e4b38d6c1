#pragma once

// The unit setting tests: the property dialog tests' service, screen,
// loop and modal driver with the rows of tests/data/preset/units.sql in
// both the preset file and the definition database, the host's answers
// (the exam mode's region, the licensed packages), and the forms of the
// unit dialog and of the parameter page's unit button made from tables.

#include "FakeMeasImgInterface.h"
#include "PropertyDlgFixture.h"

#include "UButton.h"
#include "UComboBox.h"
#include "UMeasConfig.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetParamConfigPage.h"
#include "UMeasUnitPresetDlg.h"
#include "UMeasZuvavirAccessor.h"

#include <set>
#include <string>
#include <vector>

namespace preset_units
{
using preset_form::Kind;
using preset_form::Row;
using preset_form::ScopedPresetForm;

constexpr int kRegionComboId = 0x7C40;
constexpr int kFirstUnitComboId = 0x7C41;
constexpr int kFirstApplyId = 0x7C51;
constexpr int kExitId = 0x7C60;
constexpr int kUnitButtonId = 0x7C61;
// The rows of the dialog, in the form's order.
constexpr int kRowDistance = 0;
constexpr int kRowArea = 1;
constexpr int kRowVolume = 2;
constexpr int kRowTime = 3;

constexpr int32_t kDistA = 6101;   // cm
constexpr int32_t kDistB = 6102;   // mm
constexpr int32_t kDepth = 6103;   // 24001
constexpr int32_t kArea = 6104;    // 2002
constexpr int32_t kVol = 6105;     // 6001
constexpr int32_t kVolFlow = 6106; // 18003
constexpr int32_t kElasText = 6107;
constexpr int32_t kStrainText = 6108;
constexpr int32_t kFixedParam = 6109;
constexpr int32_t kNtItem = 6110;
constexpr int32_t kKeenVol = 6111;
constexpr int32_t kTime = 6112;     // 10001
constexpr int32_t kFixedId = 116334;
constexpr int32_t kAbdDist = 6201;
constexpr int32_t kGynDist = 6501;
constexpr int32_t kVetDist = 6601;

constexpr int32_t kGeneral = 1;
constexpr int32_t kAbd = 9;
constexpr int32_t kGyn = 5;
constexpr int32_t kSmp = 3;

// The host's region of the current exam mode.
class RegionAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit RegionAccessor(int32_t* p_region) : m_pRegion(p_region) {}
    int32_t GetAppRegion(const UGUID&) override { return *m_pRegion; }
    void NotifyMeasParamChanged() override { ++nNotified; }
    int nNotified = 0;

private:
    int32_t* m_pRegion;
};

// The licensed packages: all but those named.
class PackageAccessor : public UMeasZuvavirAccessor
{
public:
    explicit PackageAccessor(std::set<std::string>* p_missing) : m_pMissing(p_missing) {}
    bool IsMeasPackAvailable(int32_t n_number) override
    {
        for (const std::string& str_name : *m_pMissing)
            if (UMeasConfig::GetPackNumber(str_name.c_str()) == n_number)
                return false;
        return true;
    }

private:
    std::set<std::string>* m_pMissing;
};

class UnitSettingTest : public preset_property::PropertyDlgTest
{
protected:
    void SetUp() override
    {
        PropertyDlgTest::SetUp();
        const std::string str_rows = meas_test::ReadTestScript("preset/units.sql");
        CliResult r = RunSqliteCli(m_strFactory, str_rows);
        ASSERT_EQ(r.status, 0) << r.output;
        Start(str_rows);
        auto* p_info = new RegionAccessor(&m_nRegion);
        m_pInfo = p_info;
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_info);
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new PackageAccessor(&m_setMissing));
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(new meas_test::FakeMeasImgInterface());
    }
    void TearDown() override
    {
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
        m_pInfo = nullptr;
        PropertyDlgTest::TearDown();
    }

    static int32_t UnitOf(int32_t n_item) { return preset_property::Defs()->GetItemById(n_item)->GetUserUnit(); }
    // A dialog as the page opens it: its region map from the service.
    void Prepare(UMeasUnitPresetDlg& dlg)
    {
        Send(UMeasStudyDBService::MSG_ITEMS_BY_REGION, dlg.GetRegionMap());
        dlg.InitDialog();
    }
    static std::vector<int64_t> Values(UComboBox* p_combo)
    {
        std::vector<int64_t> out;
        for (int i = 0; i < p_combo->GetCount(); ++i)
            out.push_back(p_combo->GetData(i));
        return out;
    }
    // The user's choice of the entry with the value, and its mail taken.
    static void Choose(UBaseDialog* p_dlg, UComboBox* p_combo, int64_t n_value)
    {
        for (int i = 0; i < p_combo->GetCount(); ++i)
            if (p_combo->GetData(i) == n_value)
            {
                p_combo->OnListItemSelected(i);
                UMessage idle{};
                p_dlg->HandleMessage(&idle);
                return;
            }
        ADD_FAILURE() << "no entry " << n_value;
    }
    static void Click(UBaseDialog* p_dlg, int n_id)
    {
        auto* p_child = dynamic_cast<UWidget*>(p_dlg->ChildWithId(n_id));
        ASSERT_NE(p_child, nullptr);
        p_child->MailToParent(UWidget::MAIL_BUTTON_CLICKED, 0);
        UMessage idle{};
        p_dlg->HandleMessage(&idle);
    }
    static UComboBox* UnitCombo(UBaseDialog* p_dlg, int n_row)
    {
        return dynamic_cast<UComboBox*>(p_dlg->ChildWithId(kFirstUnitComboId + n_row));
    }
    static UComboBox* RegionCombo(UBaseDialog* p_dlg)
    {
        return dynamic_cast<UComboBox*>(p_dlg->ChildWithId(kRegionComboId));
    }

    static std::vector<Row<UMeasUnitPresetDlg>> UnitRows()
    {
        using D = UMeasUnitPresetDlg;
        std::vector<Row<D>> rows;
        rows.push_back({Kind::Made, "AppRegionCbx", nullptr, kRegionComboId,
                        [](D* d, UGraphObject* w) {
                            d->SetRegionCombo(static_cast<UComboBox*>(w));
                            d->AppendChildMsgHandler(kRegionComboId, UComboBox::MAIL_ITEM_CHOSEN, &D::OnUnitComboChanged);
                        },
                        [](D* d) -> UGraphObject* { return new UComboBox(d, kRegionComboId, 10, 10, 300, 30, nullptr); }});
        static const char* const kCombos[] = {"DistanceUnitCbx", "AreaUnitCbx", "VolumeUnitCbx", "TimeUnitCbx",
                                              "VelcUnitCbx",     "SlopeUnitCbx", "AccelerUnitCbx"};
        static const char* const kApplies[] = {"BtnDistApply", "BtnAreapply", "BtnVolApply", "BtnTimeApply",
                                               "BtnVelcApply", "BtnSlopeApply", "BtnAcceleApply"};
        for (int n_row = 0; n_row < D::kRowCount; ++n_row)
        {
            const int n_combo = kFirstUnitComboId + n_row;
            const int n_apply = kFirstApplyId + n_row;
            rows.push_back({Kind::Made, kCombos[n_row], nullptr, n_combo,
                            [n_combo](D* d, UGraphObject*) {
                                d->AppendChildMsgHandler(n_combo, UComboBox::MAIL_ITEM_CHOSEN, &D::OnUnitComboChanged);
                            },
                            [n_combo](D* d) -> UGraphObject* {
                                return new UComboBox(d, n_combo, 10, 10, 300, 30, nullptr);
                            }});
            rows.push_back({Kind::Button, kApplies[n_row], "Apply", n_apply,
                            [n_row, n_combo, n_apply](D* d, UGraphObject* w) {
                                d->SetUnitRow(n_row, dynamic_cast<UComboBox*>(d->ChildWithId(n_combo)),
                                              static_cast<UWidget*>(w));
                                d->AppendChildMsgHandler(n_apply, UWidget::MAIL_BUTTON_CLICKED, &D::OnBtnApply);
                            }});
        }
        rows.push_back({Kind::Button, "BtnExit", "Exit", kExitId, [](D* d, UGraphObject* w) {
                            d->SetExitButton(static_cast<UWidget*>(w));
                            d->AppendChildMsgHandler(kExitId, UWidget::MAIL_BUTTON_CLICKED, &D::OnBtnApply);
                        }});
        return rows;
    }

    int32_t m_nRegion = kGeneral;
    std::set<std::string> m_setMissing{"Gynecological Package"};
    RegionAccessor* m_pInfo = nullptr;
    ScopedPresetForm<UMeasUnitPresetDlg> m_UnitForm{UnitRows()};
};
} // namespace preset_units
