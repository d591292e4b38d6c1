// The exam-mode service: positions in a probe's list, default exam modes,
// unique abbreviations and the read-only queries over the model.

#include "UExamModeService.h"

#include "DBGUID.h"
#include "ExamModeTranslate.h"
#include "UDBSession.h"
#include "UException.h"
#include "UExamModeConfigInterface.h"
#include "UExamModeConfigMng.h"
#include "UOperationLogEx.h"
#include "UProbePersist.h"
#include "UQueryExpression.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

namespace
{
// Reads the tail of an abbreviation as a number: blanks, an optional sign,
// then digits; an empty or non-numeric tail reads as 0. False when the
// value does not fit, so the caller never adds one past the limit.
bool ReadTail(const std::string& str_tail, std::int64_t& n_value)
{
    // Reading stops at the first character that is not a digit, and the rest is ignored: "12b"
    // gives 12 and "-5" gives -5.
    std::size_t i = 0;
    while (i < str_tail.size() && std::isspace(static_cast<unsigned char>(str_tail[i])))
        ++i;
    bool b_negative = false;
    if (i < str_tail.size() && (str_tail[i] == '+' || str_tail[i] == '-'))
        b_negative = str_tail[i++] == '-';
    std::int64_t n = 0;
    for (; i < str_tail.size() && std::isdigit(static_cast<unsigned char>(str_tail[i])); ++i)
    {
        const int n_digit = str_tail[i] - '0';
        // The limit is tested before multiplying, because signed overflow is undefined in C++. n *
        // 10 + n_digit fits exactly when n is at most (max - n_digit) / 10 in integer division.
        if (n > (std::numeric_limits<std::int64_t>::max() - n_digit) / 10)
            return false;
        n = n * 10 + n_digit;
    }
    n_value = b_negative ? -n : n;
    // The largest value itself is refused too, since NextAbbreviation adds one to whatever is
    // accepted.
    return n_value < std::numeric_limits<std::int64_t>::max();
}

// The next abbreviation to try after one that is taken.
std::string NextAbbreviation(const std::string& str_abbr)
{
    // The last underscore separates the text from its counter. "Heart_9" becomes "Heart_10",
    // "Heart" becomes "Heart_1", and "A_B_2" becomes "A_B_3". A bare trailing underscore counts as
    // 0, so "Heart_" becomes "Heart_1".
    const std::size_t n_cut = str_abbr.rfind('_');
    std::int64_t n_value = 0;
    if (n_cut != std::string::npos && ReadTail(str_abbr.substr(n_cut + 1), n_value))
        return str_abbr.substr(0, n_cut + 1) + std::to_string(n_value + 1);
    // No tail, or one too large to count on: start a new one.
    return str_abbr + "_1";
}

// Shared by the lookups that return a copy. The first match in list order wins, and out is left
// untouched when nothing matches, so callers must check the result before using it.
template <typename T, typename Pred>
bool CopyFirst(const std::vector<T>& vec, Pred pred, T& out)
{
    auto it = std::find_if(vec.begin(), vec.end(), pred);
    if (it == vec.end())
        return false;
    out = *it;
    return true;
}
} // namespace

// ------------------------------------------------------------- positions

void UExamModeService::GetExamModeProbeBitmap(std::vector<UExamMode2Probe>& vec_places, int n_probe,
                                              std::vector<unsigned char>* p_map, int& n_count)
{
    // Marks the positions one probe uses and counts its places. The map must hold at least
    // m_nMaxExamModePerProbe entries. n_count is added to, not reset, and counts places rather
    // than positions: two places at position 1 set one mark but add 2.
    if (p_map == nullptr)
        return;
    const int n_max = m_nMaxExamModePerProbe;
    // This also changes the list passed in: places of this probe whose position lies outside the
    // list are erased, since they have no slot in the map. The callers pass the member lists, so
    // the clean-up is lasting.
    std::erase_if(vec_places, [&](const UExamMode2Probe& place) {
        if (place.GetProbeIndex() != n_probe)
            return false;
        const int n_position = place.GetPosition();
        if (n_position < 0 || n_position >= n_max)
            return true;
        (*p_map)[static_cast<std::size_t>(n_position)] = 1;
        ++n_count;
        return false;
    });
}

// Finds a position for a place: the proposed one if no visible place of the probe holds it, else
// the smallest one neither used nor reserved by a masked place, or -1 when the visible places fill
// the list. A proposed position is not checked against masked places.
int UExamModeService::GetExamModeProbePosition(const UExamMode2Probe& place)
{
    const int n_probe = place.GetProbeIndex();
    const int n_proposed = place.GetPosition();
    const int n_max = m_nMaxExamModePerProbe;
    // Only a place inside the list is taken as proposed; anything else goes
    // through the search, so no position outside the list is handed out.
    if (n_proposed >= 0 && n_proposed < n_max &&
        std::none_of(m_vExamModeProbe.begin(), m_vExamModeProbe.end(), [&](const UExamMode2Probe& item) {
            return item.GetProbeIndex() == n_probe && item.GetPosition() == n_proposed;
        }))
        return n_proposed;
    // Must come before the vectors are sized, because a negative limit would turn into a huge size
    // in the cast.
    if (n_max <= 0)
        return -1;

    std::vector<unsigned char> vec_used(static_cast<std::size_t>(n_max), 0);
    std::vector<unsigned char> vec_reserved(static_cast<std::size_t>(n_max), 0);
    int n_used = 0, n_reserved = 0;
    GetExamModeProbeBitmap(m_vExamModeProbe, n_probe, &vec_used, n_used);
    GetExamModeProbeBitmap(m_vMaskedExamModeProbe, n_probe, &vec_reserved, n_reserved);
    // Masked places give up their positions when the list would be full.
    if (n_used + n_reserved >= n_max)
        std::fill(vec_reserved.begin(), vec_reserved.end(), 0);
    // Example with a limit of 4: visible places at 0 and 1 and a masked one at 2 give 3. With
    // visible places at 0, 1 and 2 and a masked one at 3, the list counts as full, the reservation
    // is dropped and 3 is given out.
    for (int i = 0; i < n_max; ++i)
        if (vec_used[static_cast<std::size_t>(i)] == 0 && vec_reserved[static_cast<std::size_t>(i)] == 0)
            return i;
    return -1;
}

// Adds a place to the visible list in memory at a position chosen by GetExamModeProbePosition,
// which may differ from the one asked for. The argument is not changed, and false means the probe
// has no position left.
bool UExamModeService::SetExamModeProbeForMem(const UExamMode2Probe& place)
{
    const int n_position = GetExamModeProbePosition(place);
    if (n_position < 0 || n_position >= m_nMaxExamModePerProbe)
        return false;
    UExamMode2Probe copy(place);
    copy.SetPosition(n_position);
    // The search has to follow the position lookup, which may erase entries and so invalidate
    // iterators. The copy goes in front of the probe's first place, or at the end if it has none,
    // and so becomes the one that first-match searches find.
    auto it = std::find_if(m_vExamModeProbe.begin(), m_vExamModeProbe.end(),
                           [&](const UExamMode2Probe& item) { return item.GetProbeIndex() == place.GetProbeIndex(); });
    m_vExamModeProbe.insert(it, copy);
    return true;
}

// Drops places outside the allowed positions for all probes at once; the two parameters are
// ignored.
void UExamModeService::TrimExamModeProbeMap(int, const UGUID&)
{
    const int n_max = m_nMaxExamModePerProbe;
    std::erase_if(m_vExamModeProbe, [&](const UExamMode2Probe& place) {
        return place.GetPosition() < 0 || place.GetPosition() >= n_max;
    });
}

// ------------------------------------------------------ default exam modes

UGUID UExamModeService::GetDefaultExamModeByProbe(int n_probe)
{
    // Picks a probe's default in four steps, each used if the earlier ones gave nothing: the
    // stored default, the probe's first visible place, the standard probe map, and the first
    // loaded exam mode. The null GUID remains if even that last list is empty.
    UGUID result(0);
    if (m_pSession != nullptr)
    {
        // The row starts with a null default, so a probe without a stored row falls through to the
        // next step.
        UProbePersist row(n_probe, std::string(), UGUID(0));
        UQueryExpression condition;
        condition.And(UQueryExpression::EqualExp("ProbeIndex", n_probe));
        const bool b_found = m_pSession->Get(&condition, row);
        // Ends the read before the result is examined, whether or not a row was found, so no
        // pending read stays open on the connection.
        m_pSession->Finalize();
        const UGUID stored = row.GetDefaultExamMode();
        // A stored default counts only while it is loaded, fits the probe according to the
        // standard map and still has a visible place on it. After a deletion or a rearrangement it
        // can fail any of these.
        if (b_found && !stored.IsNull() && GetExamModeByGUID(stored) != nullptr && IsExamModeMatchProbe(stored, n_probe) &&
            std::any_of(m_vExamModeProbe.begin(), m_vExamModeProbe.end(), [&](const UExamMode2Probe& place) {
                return place.GetProbeIndex() == n_probe && place.GetExamModeID() == stored;
            }))
            result = stored;
    }
    if (result.IsNull())
    {
        // First means first in list order, not lowest position, so the place inserted last by
        // SetExamModeProbeForMem is the one found.
        auto it = std::find_if(m_vExamModeProbe.begin(), m_vExamModeProbe.end(),
                               [&](const UExamMode2Probe& place) { return place.GetProbeIndex() == n_probe; });
        if (it != m_vExamModeProbe.end())
            result = it->GetExamModeID();
    }
    if (result.IsNull())
    {
        static UOperationLogEx s_Log(static_cast<LOG_MODULE>(0));
        for (const UExamMode2Probe& entry : m_vStdProbeMap)
        {
            if (entry.GetProbeIndex() != n_probe)
                continue;
            const UGUID mode = entry.GetExamModeID();
            // Masked exam modes are passed over without a log entry, because their absence from
            // the visible list is intended.
            if (IsExamModeBeMasked(mode))
                continue;
            if (GetExamModeByGUID(mode) != nullptr)
            {
                result = mode;
                break;
            }
            // Named so that whoever reads the log can tell which exam mode
            // the release matrix lists but the stored data lacks.
            s_Log.AppendLog("The Exammode is not be supported in Exammode.PDA(Table:ExammodeCustomLib):",
                            DBGUID().GetString(mode).c_str());
        }
    }
    if (result.IsNull() && !m_vExamMode.empty())
    {
        result = m_vExamMode.front().GetGUID();
        UExamMode2Probe place;
        // Position -1 can never be accepted as proposed, so the place goes through the search for
        // a free one. The result is returned even if the list has no room for the place.
        place.SetData(result, n_probe, -1);
        SetExamModeProbeForMem(place);
    }
    return result;
}

// Recalculates the default of each probe in memory; the probe table is not written here.
// DeleteExamMode calls it after removing exam modes.
void UExamModeService::UpdateDefaultProbeMapData()
{
    for (UProbeDef& probe : m_vProbe)
    {
        const UGUID default_exam_mode = GetDefaultExamModeByProbe(probe.GetIndex());
        // A default can be found for any probe as long as m_vExamMode is not empty, so the exam
        // modes must be loaded before this runs.
        ZUF_ASSERT(!default_exam_mode.IsNull());
        probe.SetDefaultExamMode(default_exam_mode);
    }
    // Comes last because the loop above may have added places to the visible list.
    TrimExamModeProbeMap(0, UGUID(0));
}

// Tests the probe against the standard map by the source exam mode, not by the GUID given. A
// custom exam mode made from standard S therefore fits exactly the probes listed for S.
bool UExamModeService::IsExamModeMatchProbe(const UGUID& exam_mode, int n_probe)
{
    const UExamModeDef* p_mode = GetExamModeByGUID(exam_mode);
    // An unknown exam mode becomes the null GUID, which matches nothing unless the map itself
    // holds a null entry.
    const UGUID source = p_mode != nullptr ? GenerateStdGUID(p_mode->GetSourceExamMode().c_str()) : UGUID(0);
    return std::any_of(m_vStdProbeMap.begin(), m_vStdProbeMap.end(), [&](const UExamMode2Probe& entry) {
        return entry.GetExamModeID() == source && entry.GetProbeIndex() == n_probe;
    });
}

// Returns a copy whose abbreviation no visible exam mode uses; masked ones are not compared. If
// the abbreviation is free, the copy keeps both its texts. With "Abd" and "Abd_1" taken, "Abd" is
// tried, then "Abd_1", and "Abd_2" is returned.
UExamModePersist UExamModeService::GetUniqueExamMode(const UExamModePersist& mode)
{
    UExamModePersist result(mode);
    // Each round yields a text no earlier round tried (the tail only grows,
    // or a new tail starts on a longer text), and the exam modes are
    // finitely many, so the search ends.
    for (;;)
    {
        const std::string str_abbr = result.GetCaptionAbbr();
        const bool b_taken = std::any_of(m_vExamMode.begin(), m_vExamMode.end(), [&](const UExamModeDef& item) {
            return item.GetCaptionAbbr(true) == str_abbr;
        });
        if (!b_taken)
            return result;
        const std::string str_next = NextAbbreviation(str_abbr);
        // Both texts are replaced together, so a renamed exam mode loses its own caption in favour
        // of the numbered abbreviation.
        result.SetCaptionAbbr(str_next);
        result.SetCaption(str_next);
    }
}

// ---------------------------------------------------------------- queries

bool UExamModeService::GetAllAppField(std::vector<UAppFieldDef>& vec_out)
{
    // Replaces whatever the caller had in vec_out. As in the list queries below, false means an
    // empty result and not an error.
    vec_out = m_vAppField;
    return !vec_out.empty();
}

bool UExamModeService::GetAllAppField(std::vector<UGUID>& vec_out)
{
    vec_out.clear();
    for (const UAppFieldDef& field : m_vAppField)
        vec_out.push_back(field.GetGUID());
    return !vec_out.empty();
}

// Lists the visible exam modes; masked ones are left out here and in the GUID variant.
bool UExamModeService::GetAllExamMode(std::vector<UExamModeDef>& vec_out)
{
    vec_out = m_vExamMode;
    return !vec_out.empty();
}

bool UExamModeService::GetAllExamMode(std::vector<UGUID>& vec_out)
{
    vec_out.clear();
    for (const UExamModeDef& mode : m_vExamMode)
        vec_out.push_back(mode.GetGUID());
    return !vec_out.empty();
}

// Appends to vec_out without clearing it, so the caller should pass an empty vector. The result
// covers the whole vector: earlier content gives true even when there are no probes.
bool UExamModeService::GetAllProbe(std::vector<int>& vec_out)
{
    for (const UProbeDef& probe : m_vProbe)
        vec_out.push_back(probe.GetIndex());
    return !vec_out.empty();
}

// Appends as well, so content already in vec_out stays in front of the probes.
bool UExamModeService::GetAllProbe(std::vector<UProbeDef>& vec_out)
{
    vec_out.insert(vec_out.end(), m_vProbe.begin(), m_vProbe.end());
    return !vec_out.empty();
}

// Appends the visible places after the caller's own entries; masked places are not included.
bool UExamModeService::GetAllProbeMap(std::vector<UExamMode2Probe>& vec_out)
{
    vec_out.insert(vec_out.end(), m_vExamModeProbe.begin(), m_vExamModeProbe.end());
    return !vec_out.empty();
}

// Lists the probes an exam mode can be used with, not just those it is placed on. A custom exam
// mode gets every probe. Otherwise the probes with a visible place come first, followed by those
// the configuration adds.
bool UExamModeService::GetAllProbesByExamMode(const UGUID& exam_mode, std::vector<int>& vec_out)
{
    vec_out.clear();
    const UExamModeDef* p_mode = GetExamModeByGUID(exam_mode);
    if (p_mode != nullptr && p_mode->GetType() == CUSTOM)
        return GetAllProbe(vec_out);
    for (const UExamMode2Probe& place : m_vExamModeProbe)
        if (place.GetExamModeID() == exam_mode)
            vec_out.push_back(place.GetProbeIndex());
    std::vector<UExamMode2Probe> vec_map;
    // Without a configuration interface the map stays empty, and the answer rests on the visible
    // places alone.
    if (UExamModeConfigInterface* p_config = UExamModeConfigMng::GetInstance()->GetInterface())
        p_config->GetAllProbeMapExamMode(vec_map);
    // Probes already listed are skipped: places on 2 and 5 with configured probes 5 and 7 give 2,
    // 5, 7.
    for (const UExamMode2Probe& entry : vec_map)
        if (entry.GetExamModeID() == exam_mode &&
            std::find(vec_out.begin(), vec_out.end(), entry.GetProbeIndex()) == vec_out.end())
            vec_out.push_back(entry.GetProbeIndex());
    return !vec_out.empty();
}

bool UExamModeService::GetAppFieldByGUID(const UGUID& guid, UAppFieldDef& out)
{
    return CopyFirst(m_vAppField, [&](const UAppFieldDef& f) { return f == guid; }, out);
}

bool UExamModeService::GetAppFieldByName(const std::string& str_name, UAppFieldDef& out)
{
    return CopyFirst(m_vAppField, [&](const UAppFieldDef& f) { return f.GetCaption() == str_name; }, out);
}

// Returns the first basic IP of the pair in list order. OnSwitchExamModeProbe uses it as the IP to
// make current after a switch.
bool UExamModeService::GetBasicIP(int n_probe, const UGUID& exam_mode, UImageParameterDef& out)
{
    return CopyFirst(
        m_vIP,
        [&](const UImageParameterDef& ip) {
            return ip.GetProbeindex() == n_probe && ip.GetParentExamMode() == exam_mode && ip.GetIPType() == IP_BASIC;
        },
        out);
}

// The pointer leads into m_vExamMode and permits changes in place, as the rename does. Adding or
// removing exam modes can invalidate it, so it should not be kept. Masked exam modes give null.
UExamModeDef* UExamModeService::GetExamModeByGUID(const UGUID& guid)
{
    auto it = std::find(m_vExamMode.begin(), m_vExamMode.end(), guid);
    return it != m_vExamMode.end() ? &*it : nullptr;
}

bool UExamModeService::GetExamModeByGUID(const UGUID& guid, UExamModeDef& out)
{
    return CopyFirst(m_vExamMode, [&](const UExamModeDef& m) { return m == guid; }, out);
}

// True means the GUID is loaded or has a replacement. Only the replacement is written to out; for
// a loaded GUID out stays as it was, so the caller should set it to guid beforehand.
bool UExamModeService::GetExamModeByGUIDEx(const UGUID& guid, UGUID& out)
{
    if (GetExamModeByGUID(guid) != nullptr)
        return true;
    auto it = m_mapExamModeReplace.find(guid);
    if (it == m_mapExamModeReplace.end())
        return false;
    out = it->second;
    return true;
}

bool UExamModeService::GetExamModeByName(const std::string& str_name, UExamModeDef& out)
{
    return CopyFirst(m_vExamMode, [&](const UExamModeDef& m) { return m.GetCaption(true) == str_name; }, out);
}

bool UExamModeService::GetExamModeByNameAbbr(const std::string& str_abbr, UExamModeDef& out)
{
    return CopyFirst(m_vExamMode, [&](const UExamModeDef& m) { return m.GetCaptionAbbr(true) == str_abbr; }, out);
}

// Finds the standard exam mode for a source name, visible ones before masked ones. Custom exam
// modes are passed over because NewExamMode gives them the source of the exam mode they came from,
// so several can share one name.
UExamModeDef* UExamModeService::GetExamModeBySrcName(const std::string& str_source)
{
    for (auto* p_list : {&m_vExamMode, &m_vMaskedExamMode})
        for (UExamModeDef& mode : *p_list)
            if (mode.GetType() == STANDARD && mode.GetSourceExamMode() == str_source)
                return &mode;
    return nullptr;
}

// Like GetExamModeByGUID, but includes masked exam modes; used where the question is whether the
// data holds an exam mode at all. The pointer leads into one of the two lists and is valid only
// while that list is unchanged.
UExamModeDef* UExamModeService::GetExamModeInPresetData(const UGUID& guid)
{
    for (auto* p_list : {&m_vExamMode, &m_vMaskedExamMode})
    {
        auto it = std::find(p_list->begin(), p_list->end(), guid);
        if (it != p_list->end())
            return &*it;
    }
    return nullptr;
}

// Lists a probe's visible exam modes with their positions, in list order and not sorted by
// position.
bool UExamModeService::GetExamModesByProbe(int n_probe, std::vector<UExamModeWithPosition>& vec_out)
{
    vec_out.clear();
    for (const UExamMode2Probe& place : m_vExamModeProbe)
        if (place.GetProbeIndex() == n_probe)
            vec_out.emplace_back(place.GetExamModeID(), place.GetPosition());
    // A probe without places still reports its default exam mode, at position 0, so a result of
    // one entry does not prove that a place exists.
    if (vec_out.empty())
    {
        auto it = std::find(m_vProbe.begin(), m_vProbe.end(), n_probe);
        if (it != m_vProbe.end() && !it->GetDefaultExamMode().IsNull())
            vec_out.emplace_back(it->GetDefaultExamMode(), 0);
    }
    return !vec_out.empty();
}

bool UExamModeService::GetExamModesByProbe(int n_probe, std::vector<UGUID>& vec_out)
{
    std::vector<UExamModeWithPosition> vec_modes;
    // The default fallback applies here too, so this variant can name an exam mode that has no
    // place on the probe.
    GetExamModesByProbe(n_probe, vec_modes);
    vec_out.clear();
    for (const UExamModeWithPosition& mode : vec_modes)
        vec_out.push_back(mode.GetExamModeGuid());
    return !vec_out.empty();
}

bool UExamModeService::GetIPs(std::vector<UImageParameterDef>& vec_out)
{
    vec_out = m_vIP;
    return !vec_out.empty();
}

// Returns copies, so changes to them do not reach m_vIP; OnSwitchIP walks the member list itself
// for that reason.
bool UExamModeService::GetIPsByProbe2Exam(int n_probe, const UGUID& exam_mode, std::vector<UImageParameterDef>& vec_out)
{
    vec_out.clear();
    for (const UImageParameterDef& ip : m_vIP)
        if (ip.GetProbeindex() == n_probe && ip.GetParentExamMode() == exam_mode)
            vec_out.push_back(ip);
    return !vec_out.empty();
}

// All three keys are needed, since copies of an IP under other exam modes share its ID.
bool UExamModeService::GetImageParameterByIPID(int n_probe, const UGUID& exam_mode, const std::string& str_ipid,
                                               UImageParameterDef& out)
{
    return CopyFirst(
        m_vIP,
        [&](const UImageParameterDef& ip) {
            return ip.GetIPID() == str_ipid && ip.GetParentExamMode() == exam_mode && ip.GetProbeindex() == n_probe;
        },
        out);
}

// Looks at visible places only. On false n_position is left as it was, so its value has no meaning
// then.
bool UExamModeService::GetPositionByExamProbe(int n_probe, const UGUID& exam_mode, int& n_position)
{
    for (const UExamMode2Probe& place : m_vExamModeProbe)
        if (place.GetProbeIndex() == n_probe && place.GetExamModeID() == exam_mode)
        {
            n_position = place.GetPosition();
            return true;
        }
    return false;
}

bool UExamModeService::GetProbeByIndex(int n_index, UProbeDef& out)
{
    return CopyFirst(m_vProbe, [&](const UProbeDef& p) { return p == n_index; }, out);
}

bool UExamModeService::GetProbeByName(const std::string& str_name, UProbeDef& out)
{
    return CopyFirst(m_vProbe, [&](const UProbeDef& p) { return p.GetCaption() == str_name; }, out);
}

// Lists just the probes where the exam mode has a visible place. GetAllProbesByExamMode goes
// further and adds the configured probes, or all probes for a custom exam mode.
bool UExamModeService::GetProbesByExamMode(const UGUID& exam_mode, std::vector<int>& vec_out)
{
    vec_out.clear();
    for (const UExamMode2Probe& place : m_vExamModeProbe)
        if (place.GetExamModeID() == exam_mode)
            vec_out.push_back(place.GetProbeIndex());
    return !vec_out.empty();
}

bool UExamModeService::GetStandardExamMode(std::vector<UGUID>& vec_out)
{
    vec_out.clear();
    for (const UExamModeDef& mode : m_vExamMode)
        if (mode.GetType() == STANDARD)
            vec_out.push_back(mode.GetGUID());
    return !vec_out.empty();
}

bool UExamModeService::IsExamModeBeMasked(const UGUID& exam_mode)
{
    return std::find(m_vMaskedExamMode.begin(), m_vMaskedExamMode.end(), exam_mode) != m_vMaskedExamMode.end();
}

// Compares five fields, leaving out the caption, so a renamed IP still counts as present. One with
// the same ID but another type or source exam mode does not, and GetIncIPList then reports it as
// missing.
bool UExamModeService::IsIPInMem(const UImageParameterPersist& ip)
{
    return std::any_of(m_vIP.begin(), m_vIP.end(), [&](const UImageParameterDef& item) {
        return item.GetIPID() == ip.GetIPID() && item.GetIPType() == ip.GetIPType() &&
               item.GetProbeindex() == ip.GetProbeindex() && item.GetParentExamMode() == ip.GetParentExamMode() &&
               item.GetSourcePodExamMode() == ip.GetSourcePodExamMode();
    });
}
