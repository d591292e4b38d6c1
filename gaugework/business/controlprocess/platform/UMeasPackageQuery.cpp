/*
 * Answers which measurement package ids an exam mode offers and steps through them. PackageList
 * builds the id list afresh from the package definitions on each call, so nothing is cached and
 * the stepping, index and percent functions work on the current list. The image state is looked at
 * in GetSpecialMeasPack alone, and its answer comes before the list in GetDefaultMeasPack and
 * GetPackagesOrSpecialPack. The stepping and index functions don't ask for the image state; they
 * recognise a special package by its id.
 */
#include "UMeasPackageQuery.h"

#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPackDefEx.h"

#include "UException.h"

#include <algorithm>

namespace
{
constexpr int kTissueZuvavirPack = 1000001;
constexpr int kTissueContrastPack = 1000002;
constexpr int kTissueStrainPack = 1000003;

// Application packages: custom, not of the general region; general
// packages: custom, of the general region.
constexpr int32_t kAppFilter = UMeasPackIterator::FILTER_NOT_GENERAL | UMeasPackIterator::FILTER_CUSTOM;
constexpr int32_t kGeneralFilter = UMeasPackIterator::FILTER_GENERAL | UMeasPackIterator::FILTER_CUSTOM;
} // namespace

// A plain range test, so the three ids must stay consecutive; an id added to the group has to
// extend the range.
bool UMeasPackageQuery::IsSinglePack(int n_id)
{
    return n_id >= kTissueZuvavirPack && n_id <= kTissueStrainPack;
}

std::vector<int> UMeasPackageQuery::PackageList(bool b_app) const
{
    std::vector<int> vec_ids;
    UMeasPackIterator it(m_ExamMode, b_app ? kAppFilter : kGeneralFilter, false);
    while (it.Next())
        vec_ids.push_back(it.Current()->GetNodeId());
    return vec_ids;
}

// Images without contrast are tested first, so the contrast package is chosen only when
// HasTVINoContrast is false. A chosen package without a definition also gives -1, and the callers
// here then fall back to the ordinary packages.
int UMeasPackageQuery::GetSpecialMeasPack(bool /*b_app*/) const
{
    UMeasImgInterface* img_interface = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    ZUF_ASSERT(img_interface);
    if (img_interface == nullptr)
        return -1;
    int n_special = -1;
    if (img_interface->HasTVINoContrast())
        n_special = img_interface->IsTVIInStrainMode() ? kTissueStrainPack : kTissueZuvavirPack;
    else if (img_interface->HasTCImg())
        n_special = kTissueContrastPack;
    if (n_special == -1)
        return -1;
    UMeasPackDefEx* p_pack = UMeasDefManagerEx::GetInstance()->GetPackDef(n_special);
    return p_pack != nullptr ? p_pack->GetNodeId() : -1;
}

int UMeasPackageQuery::GetDefaultMeasPack(bool b_app) const
{
    const int n_special = GetSpecialMeasPack(b_app);
    if (n_special != -1)
        return n_special;
    return UMeasDefManagerEx::GetInstance()->GetDefaultPackOfExam(m_ExamMode, b_app);
}

// Ids already in vec_ids stay and are counted: two old entries and a list of three answer 5.
int UMeasPackageQuery::GetPackages(bool b_app, std::vector<int>& vec_ids) const
{
    const std::vector<int> vec_list = PackageList(b_app);
    vec_ids.insert(vec_ids.end(), vec_list.begin(), vec_list.end());
    return static_cast<int>(vec_ids.size());
}

int UMeasPackageQuery::GetPackagesOrSpecialPack(bool b_app, std::vector<int>& vec_ids) const
{
    const int n_special = GetSpecialMeasPack(b_app);
    if (n_special == -1)
        return GetPackages(b_app, vec_ids);
    vec_ids.push_back(n_special);
    return static_cast<int>(vec_ids.size());
}

// With the list 10, 20, 30, forward from 30 gives 10. Backward the list is 30, 20, 10, so from 10
// it gives 30. A special package steps to itself, and an empty list gives -1.
int UMeasPackageQuery::StepRound(bool b_app, int n_current, bool b_forward) const
{
    if (IsSinglePack(n_current))
        return n_current;
    std::vector<int> vec_list = PackageList(b_app);
    if (vec_list.empty())
        return -1;
    // Stepping back is stepping forward through the reversed list.
    if (!b_forward)
        std::reverse(vec_list.begin(), vec_list.end());
    auto it = std::find(vec_list.begin(), vec_list.end(), n_current);
    if (it == vec_list.end() || it + 1 == vec_list.end())
        return vec_list.front();
    return *(it + 1);
}

int UMeasPackageQuery::GetNextPackage(bool b_app, int n_current) const
{
    return StepRound(b_app, n_current, true);
}

int UMeasPackageQuery::GetPrevPackage(bool b_app, int n_current) const
{
    return StepRound(b_app, n_current, false);
}

// A special package counts as a list of one. A package not in the list gives -1, with n_count
// still set to the list's size.
int UMeasPackageQuery::GetPackageIndex(bool b_app, int n_current, int& n_count) const
{
    if (IsSinglePack(n_current))
    {
        n_count = 1;
        return 0;
    }
    const std::vector<int> vec_list = PackageList(b_app);
    n_count = static_cast<int>(vec_list.size());
    int cur_index = -1;
    for (int i = 0; i < n_count; ++i)
    {
        if (vec_list[static_cast<std::size_t>(i)] == n_current)
            cur_index = i;
    }
    const int item_num = n_count;
    ZUF_ASSERT(cur_index < item_num);
    return cur_index;
}

int UMeasPackageQuery::GetPercent(bool b_app, int n_current) const
{
    int n_count = 0;
    const int n_index = GetPackageIndex(b_app, n_current, n_count);
    if (n_count <= 0)
        return 0;
    // The second of four packages gives 2 * 100 / 4 = 50. Index -1 makes the numerator 0, so an
    // unlisted package gives 0 percent.
    const int percent = (n_index + 1) * 100 / n_count;
    ZUF_ASSERT(0 <= percent && percent <= 100);
    return percent;
}
