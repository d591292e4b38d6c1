#pragma once

// The packages an exam mode offers (application or general ones), in list
// order: the default, the one after or before another (round the list),
// where one stands. While tissue Zuvavir or tissue contrast images are
// shown, one special analysis package replaces the list.

#include "GaugeworkExport.h"

#include "UGUID.h"

#include <cstdint>
#include <vector>

class GAUGEWORK_EXPORT UMeasPackageQuery
{
public:
    explicit UMeasPackageQuery(const UGUID& exam_mode) : m_ExamMode(exam_mode) {}

    int GetDefaultMeasPack(bool b_app) const;
    // -1 when no special package applies.
    int GetSpecialMeasPack(bool b_app) const;
    // Appends; answers the vector's size.
    int GetPackages(bool b_app, std::vector<int>& vec_ids) const;
    int GetPackagesOrSpecialPack(bool b_app, std::vector<int>& vec_ids) const;
    int GetNextPackage(bool b_app, int n_current) const;
    int GetPrevPackage(bool b_app, int n_current) const;
    int GetPackageIndex(bool b_app, int n_current, int& n_count) const;
    int GetPercent(bool b_app, int n_current) const;
    static bool IsSinglePack(int n_id);

private:
    std::vector<int> PackageList(bool b_app) const;
    // The package after (before) current round the list; a package not in
    // the list steps to the first (last).
    int StepRound(bool b_app, int n_current, bool b_forward) const;

    UGUID m_ExamMode;
};
