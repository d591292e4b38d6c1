#pragma once

// The entry through which the programs keep measurement state inside an
// image frame file's parameter tree: saving it, restoring it, pointing the
// saved rulers at the images' new ids when a file is given new image ids,
// and shortening the stored automatic-trace parameter record.
//
// The tree comes from a file, so the walks below trust none of its counts
// or sizes. Main task thread only.

#include "GaugeworkExport.h"
#include "UFileNameProvider.h"

#include <cstdint>

class UGroupParaNode;

class GAUGEWORK_EXPORT UMeasFrmFileInterface
{
public:
    // The automatic-trace parameter record: the exam-mode identifier block
    // (bytes 0 to 23, the identifier in bytes 8 to 23), then one byte per
    // setting. The full record holds 31 settings (the 19 parameter switches
    // and the 12 VTI item switches), the short form the 19 switches only.
    static constexpr int32_t s_nAutoTraceFullBytes = 56;
    static constexpr int32_t s_nAutoTraceShortBytes = 48;
    static constexpr int32_t s_nAutoTraceSettingsAt = 24;
    static constexpr int32_t s_nAutoTraceParamSwitches = 19;

    // The cine result settings (when the layer has a result view) and the
    // measurements; answers what writing the measurements answers.
    static bool SaveFrameFile(UGroupParaNode& tree, FILE_TYPE e_type);
    // Restores the cine measurement settings, the automatic-calculation part
    // of them, then the measurements: all three always run; true when the
    // settings and the measurements were both restored.
    static bool LoadFrameFile(UGroupParaNode& tree, const char* sz_path, FILE_TYPE e_type);
    // Every saved ruler's image id that is neither the merged view's nor the
    // anatomy view's is replaced, in place, by what the program answers for
    // it. False when the tree holds no "Measure" group or that group no
    // controller group.
    static bool OnFrameFileImageIdChanged(UGroupParaNode& tree, const char* sz_path);
    // Rewrites the node's result group's automatic-trace record into its
    // 48-byte short form. False when the result group or the record is
    // missing; a record that is no byte leaf, or that is already short, is
    // left as it is (true).
    static bool UpdateAutoTraceParam(UGroupParaNode& node);

    UMeasFrmFileInterface() = delete;
};
