#pragma once

// The node names of a file's "Measure" group. Files written by every
// version of the program use them: keep each text exactly as it is,
// spelling included ("ouputitem", the two underscores of a float name).
// Indexed names are the prefix directly followed by the decimal index.

namespace frm_node
{
// The group itself and its two leaves.
inline constexpr const char* kMeasure = "Measure";
inline constexpr const char* kMeasType = "Measurement_Meas_Type";
inline constexpr const char* kVersion = "Measurement_Version";

// The controller records.
inline constexpr const char* kControllerGroup = "Measurement_Controller_Group";
inline constexpr const char* kControllerSize = "Measurement_Controller_Size";
inline constexpr const char* kSingleController = "Measurement_Single_Controller";

// One controller record, in writing order.
inline constexpr const char* kControllerChannel = "Measurement_Controller_Channel";
inline constexpr const char* kMeasId = "Measurement_Meas_Id";
inline constexpr const char* kDataHandleType = "Measurement_Data_Handle_Type";
inline constexpr const char* kROIWidth = "Measurement_ROI_Width";
inline constexpr const char* kVFDiamOp = "Measurement_VFDiam_Op";
inline constexpr const char* kShellThick = "Measurement_Shell_Thick";
inline constexpr const char* kShadow = "Measurement_Shadow";
inline constexpr const char* kGuid = "Measurement_Guid";
inline constexpr const char* kRootControllerType = "Measurement_Root_Controller_Type";
inline constexpr const char* kKeenPFResultDisplay = "Measurement_KeenPF_Result_Display";
inline constexpr const char* kResultWinPosX = "Measurement_RESULT_WIN_POS_X";
inline constexpr const char* kResultWinPosY = "Measurement_RESULT_WIN_POS_Y";
inline constexpr const char* kExtendInfo = "Measurement_ExtendInfo";

// The unique name that marks the record of the automatic breast ruler.
inline constexpr const char* kBreastRulerGuid = "KeenBreastRuler";

// The record's result ids.
inline constexpr const char* kResultList = "Measurement_Result_List";
inline constexpr const char* kResultNum = "Measurement_Result_NUM";
inline constexpr const char* kResult = "result";

// The ruler records.
inline constexpr const char* kRulerGroup = "Measurement_Ruler_Group";
inline constexpr const char* kRulerSize = "Measurement_Ruler_Size";
inline constexpr const char* kSingleRuler = "Measurement_Single_Ruler";
inline constexpr const char* kRulerLabel = "Measurement_Ruler_Label";
inline constexpr const char* kRulerType = "Measurement_Ruler_Type";
inline constexpr const char* kRulerImageId = "Measurement_Ruler_Image_Id";
inline constexpr const char* kRulerVisible = "Measurement_Ruler_Visible";
inline constexpr const char* kRulerChannel = "Measurement_Ruler_Channel";
inline constexpr const char* kRulerShapeCount = "Measurement_Ruler_Shape_Count";
inline constexpr const char* kRulerMeasId = "Measurement_Ruler_MeasId";
inline constexpr const char* kMeasControllerType = "Measurement_Meas_Controller_Type";
inline constexpr const char* kStrainB = "Measurement_Strain_B";
inline constexpr const char* kRulerOutputItem = "Measurement_Ruler_OutputItem";
inline constexpr const char* kRulerOINum = "Measurement_Ruler_OI_Num";
inline constexpr const char* kOutputItem = "ouputitem";

// The spline limits the spline shapes' own groups hold.
inline constexpr const char* kSplineGroup = "UPersistSpline0";
inline constexpr const char* kSplineLimit = "limit";
inline constexpr const char* kPWSplineGroup = "UPersistPWSpline0";
inline constexpr const char* kPWSplineLimit = "pw_limit";

// A controller's result group (its list leaf shares kResultList's name).
inline constexpr const char* kResultGroup = "Measurement_Result_Group";
inline constexpr const char* kResultGroupId = "Measurement_Result_Group_ID";
inline constexpr const char* kResultState = "Measurement_Result_State";
inline constexpr const char* kResultGroupChannel = "Measurement_Result_Group_Channel";
inline constexpr const char* kResultGroupMarkType = "Measurement_Result_Group_MarkType";
inline constexpr const char* kResultListSize = "Measurement_Result_List_Size";
inline constexpr const char* kResultItemSize = "Measurement_Result_Item_Size";
inline constexpr const char* kResultRow = "result_row";

// One result item.
inline constexpr const char* kIdStr = "id_str";
inline constexpr const char* kItemGuid = "item_guid";
inline constexpr const char* kIsValid = "is_valid";
inline constexpr const char* kName = "name";
inline constexpr const char* kUnit = "unit";
inline constexpr const char* kValueRange = "value_range";
inline constexpr const char* kValueType = "value_type";
inline constexpr const char* kDataLen = "data_len";
inline constexpr const char* kData = "data";
inline constexpr const char* kProperSize = "proper_size";
inline constexpr const char* kProperty = "property";
inline constexpr const char* kRefItemsSize = "ref_items_size";
inline constexpr const char* kRefItemId = "ref_item_id";
inline constexpr const char* kRefItemQual = "ref_item_qual";
inline constexpr const char* kValidRangeFlag = "Valid_Range_Info_FLAG";
inline constexpr const char* kValidRangeDep = "Valid_Range_Info_DEP";
inline constexpr const char* kValidRangeMin = "Valid_Range_Info_MIN";
inline constexpr const char* kValidRangeMax = "Valid_Range_Info_MAX";
inline constexpr const char* kValidRangeUnit = "Valid_Range_Info_UNIT";

// The float segments: segment j's nodes are kFloatSegPrefix, "_", j, "_"
// followed by "id", "len" or "_byte_" and the float's index.
inline constexpr const char* kFloatSegGroup = "Measurement_Controller_float_seg";
inline constexpr const char* kFloatSegLen = "Measurement_Controller_float_seg_len";
inline constexpr const char* kFloatSegPrefix = "Measurement_Controller_float_seg_byte";
inline constexpr const char* kFloatSegId = "id";
inline constexpr const char* kFloatSegCount = "len";
inline constexpr const char* kFloatSegFloat = "_byte_";
} // namespace frm_node
