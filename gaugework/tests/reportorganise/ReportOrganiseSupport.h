/*
 * Builds the surroundings in which report organising can run on small hand-made trees. The suite
 * loads its definition rows once. SetUp then registers a host and resets the parameters for each
 * test, and Open creates a store, registers it and builds the report manager over it. Tests make
 * their input with Leaf, Group and AddGroupQualifier, and reach the filter either through the
 * access struct or through a filter of their own. Whatever uses the manager or the store needs
 * Open first.
 */
#pragma once

// The report organisation tests: definition rows of their own beside the
// graph fixture, a report data manager over a live measurement store, the
// report template the test chooses, and access to the filter's organising
// members.

#include "../reportmgr/ReportMgrSupport.h"
#include "MeasDefFixture.h"
#include "ReportTreeDump.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasDataManager.h"
#include "UMeasParamMng.h"
#include "UMeasQualifier.h"
#include "UReportDataFilterV2.h"
#include "UReportDataManagerV2.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The filter's protected organising members, for tests that hand it trees
// they built themselves.
struct UReportDataFilterTestAccess
{
    // The root is passed on as a reference to the caller's pointer, so the filter can change that
    // pointer. Read it again after the call instead of relying on an earlier copy.
    static UReportGrpItems* OrganizeOBGrp(UReportDataFilterBase& f, UReportGrpItems*& p_root)
    {
        return f.OrganizeOBGrp(p_root);
    }
    static void AddParentStudyItem(UReportDataFilterBase& f, UReportGrpItems* p_temp, UReportGrpItems* p_parent,
                                   UBaseMeasRptStudyDef* p_study, bool b_top)
    {
        f.AddParentStudyItem(p_temp, p_parent, p_study, b_top);
    }
    static void AddPosStudySubItem(UReportDataFilterBase& f, UReportGrpItems* p_source, UReportGrpItems* p_target,
                                   bool b_split)
    {
        f.AddPosStudySubItem(p_source, p_target, b_split);
    }
    static void OrganizeMultiFetusItem(UReportDataFilterBase& f, UReportGrpItems* p_x, UReportGrpItems* p_n,
                                       UReportGrpItems* p_parent, bool b_top)
    {
        f.OrganizeMultiFetusItem(p_x, p_n, p_parent, b_top);
    }
    static void BuildOBArrayMaternalData(UReportDataFilterBase& f, UReportGrpItems* p_parent, UReportGrpItems* p_n,
                                         std::vector<UReportGrpItems*>& vec_groups, bool b_top)
    {
        f.BuildOBArrayMaternalData(p_parent, p_n, vec_groups, b_top);
    }
    static bool OrganizeOBStudy(UReportDataFilterBase& f, UReportGrpItems* p_study, UMeasQualifier* p_fetus,
                                UReportGrpItems* p_fetus_group)
    {
        return f.OrganizeOBStudy(p_study, p_fetus, p_fetus_group);
    }
    // The list is a non-const reference here and in the other qualifier checks, so a caller needs
    // a named vector and cannot pass a braced list.
    static bool IsOBHasFetusQualifier(UReportDataFilterBase& f, std::vector<UMeasQualifier>& lst)
    {
        return f.IsOBHasFetusQualifier(lst);
    }
    static bool IsOBHasOtherQualifier(UReportDataFilterBase& f, std::vector<UMeasQualifier>& lst)
    {
        return f.IsOBHasOtherQualifier(lst);
    }
    static bool IsQualifierHasSomeFetus(UReportDataFilterBase& f, std::vector<UMeasQualifier>& lst,
                                        UMeasQualifier* p_qualifier)
    {
        return f.IsQualifierHasSomeFetus(lst, p_qualifier);
    }
    static bool IsMaternalItem(UReportDataFilterBase& f, int32_t n_id) { return f.IsMaternalItem(n_id); }
    static bool IsParentHasQualifier(UReportDataFilterBase& f, std::vector<UMeasQualifier>& lst)
    {
        return f.IsParentHasQualifier(lst);
    }
    static bool IsHasLocQualifier(UReportDataFilterBase& f, std::vector<UMeasQualifier>& lst)
    {
        return f.IsHasLocQualifier(lst);
    }
};

namespace organise_test
{
using reportmgr_test::FakeReportHost;
using reportmgr_test::FakeReportPresetService;
using reportmgr_test::MakeTemplate;

// Item and study ids of the organisation definition rows.
constexpr int32_t kSideItem = 9600;
constexpr int32_t kPosItem = 9601;
constexpr int32_t kSidePosItem = 9602;
constexpr int32_t kMaternalItem = 9603;
constexpr int32_t kFetalItem = 9604;
constexpr int32_t kPosNotSideItem = 9605;
// Study ids also select a definition: SideOrganiseTest passes them to GetReportStudyDef, so they
// have to agree with the loaded rows.
constexpr int32_t kSideStudy = 9700;
constexpr int32_t kSidePosStudy = 9701;
constexpr int32_t kPosStudy = 9702;
constexpr int32_t kRoutineStudy = 9703;

// Applies the pairs in list order, so {{QUAL_LOC, 2}} makes one SetValueByCategory call. An empty
// list still gives an object, only with nothing set.
inline std::unique_ptr<UMeasQualifier> Qualifier(std::initializer_list<std::pair<UQualifierCategory, int>> values)
{
    auto p_qualifier = std::make_unique<UMeasQualifier>();
    for (const auto& [e_category, n_value] : values)
        p_qualifier->SetValueByCategory(e_category, n_value);
    return p_qualifier;
}

// A measured leaf with a qualifier (none for an empty list) and a value.
inline UReportMeasItem* Leaf(int32_t n_id, const char* sz_caption,
                             std::initializer_list<std::pair<UQualifierCategory, int>> values,
                             const char* sz_value = "")
{
    auto* p_item = new UReportMeasItem(n_id);
    p_item->SetCaption(sz_caption);
    // An empty list leaves the item without a qualifier object, which is not the same as attaching
    // an empty one. release() gives up ownership, so nothing here deletes the qualifier
    // afterwards.
    if (values.size() > 0)
        p_item->SetMeasQualifier(Qualifier(values).release());
    p_item->SetFinalValue(sz_value);
    return p_item;
}

inline UReportGrpItems* Group(int32_t n_type, int32_t n_id, const char* sz_caption)
{
    auto* p_group = new UReportGrpItems(n_type, n_id);
    p_group->SetCaption(sz_caption);
    return p_group;
}

inline void AddGroupQualifier(UReportGrpItems* p_group,
                              std::initializer_list<std::pair<UQualifierCategory, int>> values)
{
    // The temporary from Qualifier lives until the end of this statement, long enough for the
    // vector to copy its value.
    std::vector<UMeasQualifier> lst{*Qualifier(values)};
    p_group->SetGrpQualiferList(lst);
}

// Fixture with one store and one manager at a time. Definitions last for the suite, while host,
// parameters, store and manager are set up anew for each test.
class OrganiseFixture : public meas_test::MeasDefFixture
{
protected:
    // A derived suite with its own SetUpTestSuite hides the one below and must list this file
    // itself to keep these rows, as PatientInfoFilterTest does.
    static constexpr const char* kOrganiseRows = "reportorganise/organise-items.sql";
    // A test area with definition rows of its own names them in its own
    // SetUpTestSuite.
    static void SetUpTestSuite() { MakeSuiteDefinitions({kOrganiseRows}); }

    void SetUp() override
    {
        MeasDefFixture::SetUp();
        // A failure leaves SetUp at once. GoogleTest then skips the test body but still runs
        // TearDown, which therefore has to cope with a manager that was never built.
        ASSERT_NE(Manager(), nullptr);
        m_pHost = new FakeReportHost();
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(m_pHost);
        UMeasParamMng::GetInstance()->Reset();
    }
    void TearDown() override
    {
        // The manager goes before its store is unregistered, so its destructor still runs with the
        // store in place. Left to the fixture's destructor, it would go too late.
        m_pManager.reset();
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        UMeasParamMng::GetInstance()->Reset();
        MeasDefFixture::TearDown();
    }

    // Opens the current exam of a live store for the template, with the
    // number of fetuses the exam records and the fetus shown.
    UReportDataManagerV2* Open(const UReportTemplate& report_template, int32_t n_fetuses = 0, int32_t n_fetus = 1)
    {
        // Open writes just the exam index and the fetus count into m_info. Other fields, such as
        // the exam date in PatientInfoFilterTest, must be set before the call because the store
        // and the manager are both constructed from m_info.
        m_service.templates = {report_template};
        m_info.m_nExamIndex = 1;
        m_info.m_nGestation = n_fetuses;
        // On a second Open in one test, the old manager is destroyed before the store under it is
        // replaced.
        m_pManager.reset();
        m_pLive = new UDBMeasManage(m_info);
        UMeasDataManager::Instance()->RegisterMeasDB(m_pLive);
        m_pManager = std::make_unique<UReportDataManagerV2>(nullptr, UGUID(0), 1, 2, 1, 1, n_fetus, "", m_info);
        return m_pManager.get();
    }
    // Dereferences the manager, so it may be called only after Open.
    UDBInterface* Db() { return m_pManager->GetDBInterface(); }

    FakeReportPresetService m_service;
    // Owned by the accessor holder once registered.
    FakeReportHost* m_pHost = nullptr;
    // Null until Open. Tests save values straight into the store through it, and the fixture does
    // not delete it.
    UDBMeasManage* m_pLive = nullptr;
    UMeasPatientInfoDataDef m_info;
    // Declared last and so destroyed first among these members, before m_info and m_service.
    std::unique_ptr<UReportDataManagerV2> m_pManager;
};
} // namespace organise_test
