/*
 * Fills a notification's fixed fields; results start empty, added through AddResult.
 */
#include "DcmJobInfo.h"

namespace DcmFrmDataStruct
{
DcmJobInfo::DcmJobInfo(const DcmID& id, int jobKind, int jobState, int interest)
    : m_ID(id), m_nJobKind(jobKind), m_nJobState(jobState), m_nInterest(interest)
{
}
} // namespace DcmFrmDataStruct
