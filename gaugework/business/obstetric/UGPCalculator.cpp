#include "UGPCalculator.h"

#include "UDBData.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UItemValueQueryParam.h"
#include "USDType.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr const char* kGPAuthors[] = {
    "OB.BPD_Hadlock", "OB.HC_Hadlock", "OB.AC_Hadlock", "OB.FL_Hadlock", "OB.RAD_Jeanty",
    "OB.FIB_Jeanty", "OB.FL_Jeanty", "OB.HC_Jeanty", "OB.HUM_Jeanty", "OB.OFD_Jeanty",
    "OB.Tibia_Jeanty", "OB.Ulna_Jeanty", "OB.BPD_CFEF_2000", "OB.BPD_CFEF_2006", "OB.HC_CFEF_2000",
    "OB.HC_CFEF_2006", "OB.AC_CFEF_2000", "OB.AC_CFEF_2006", "OB.FL_CFEF_2000", "OB.FL_CFEF_2006",
    "OB.TAD_CFEF_2000", "OB.HCc_Hadlock", "OB.ACc_Hadlock", "OB.HCc_CFEF_2006", "OB.ACc_CFEF_2006",
    "OB.HCc_Jeanty", "OB.BPD_ASUM", "OB.HC_ASUM", "OB.AC_ASUM", "OB.FL_ASUM",
    "OB.HUM_ASUM", "OB.OFD_ASUM", "OB.HC_Chitty", "OB.AC_Chitty", "OB.FL_Chitty",
    "OB.BPD_Verburg", "OB.HC_Verburg", "OB.AC_Verburg", "OB.FL_Verburg", "OB.TCD_Verburg",
};

constexpr double kOpenLimit = 1e15;
constexpr float kUnset = 1e16f;
constexpr int32_t kValidData = 2;
constexpr UnitType kMillimetres = 3002;
constexpr UnitCategoryType kLengths = 3000;
// The z of the 97th, 95th and 90th percentile: a percentile band's half
// width over it is one SD.
constexpr double kZ97 = 1.88;
constexpr double kZ95 = 1.65;
constexpr double kZ90 = 1.29;
} // namespace

const double UGPCalculator::m_szarrStandardDeviation[s_nNormalTableSize] = {
    0.5000, 0.5040, 0.5080, 0.5120, 0.5160, 0.5199, 0.5239, 0.5279, 0.5319, 0.5359,
    0.5398, 0.5438, 0.5478, 0.5517, 0.5557, 0.5596, 0.5636, 0.5675, 0.5714, 0.5753,
    0.5793, 0.5832, 0.5871, 0.5910, 0.5948, 0.5987, 0.6026, 0.6064, 0.6103, 0.6141,
    0.6179, 0.6217, 0.6255, 0.6293, 0.6331, 0.6368, 0.6406, 0.6443, 0.6480, 0.6517,
    0.6554, 0.6591, 0.6628, 0.6664, 0.6700, 0.6736, 0.6772, 0.6808, 0.6844, 0.6879,
    0.6915, 0.6950, 0.6985, 0.7019, 0.7054, 0.7088, 0.7123, 0.7157, 0.7190, 0.7224,
    0.7257, 0.7291, 0.7324, 0.7357, 0.7389, 0.7422, 0.7454, 0.7486, 0.7517, 0.7549,
    0.7580, 0.7611, 0.7642, 0.7673, 0.7704, 0.7734, 0.7764, 0.7794, 0.7823, 0.7852,
    0.7881, 0.7910, 0.7939, 0.7967, 0.7995, 0.8023, 0.8051, 0.8078, 0.8106, 0.8133,
    0.8159, 0.8186, 0.8212, 0.8238, 0.8264, 0.8289, 0.8315, 0.8340, 0.8365, 0.8389,
    0.8413, 0.8438, 0.8461, 0.8485, 0.8508, 0.8531, 0.8554, 0.8577, 0.8599, 0.8621,
    0.8643, 0.8665, 0.8686, 0.8708, 0.8729, 0.8749, 0.8770, 0.8790, 0.8810, 0.8830,
    0.8849, 0.8869, 0.8888, 0.8907, 0.8925, 0.8944, 0.8962, 0.8980, 0.8997, 0.9015,
    0.9032, 0.9049, 0.9066, 0.9082, 0.9099, 0.9115, 0.9131, 0.9147, 0.9162, 0.9177,
    0.9192, 0.9207, 0.9222, 0.9236, 0.9251, 0.9265, 0.9279, 0.9292, 0.9306, 0.9319,
    0.9332, 0.9345, 0.9357, 0.9370, 0.9382, 0.9394, 0.9406, 0.9418, 0.9429, 0.9441,
    0.9452, 0.9463, 0.9474, 0.9484, 0.9495, 0.9505, 0.9515, 0.9525, 0.9535, 0.9545,
    0.9554, 0.9564, 0.9573, 0.9582, 0.9591, 0.9599, 0.9608, 0.9616, 0.9625, 0.9633,
    0.9641, 0.9649, 0.9656, 0.9664, 0.9671, 0.9678, 0.9686, 0.9693, 0.9699, 0.9706,
    0.9713, 0.9719, 0.9726, 0.9732, 0.9738, 0.9744, 0.9750, 0.9756, 0.9761, 0.9767,
    0.9772, 0.9778, 0.9783, 0.9788, 0.9793, 0.9798, 0.9803, 0.9808, 0.9812, 0.9817,
    0.9821, 0.9826, 0.9830, 0.9834, 0.9838, 0.9842, 0.9846, 0.9850, 0.9854, 0.9857,
    0.9861, 0.9864, 0.9868, 0.9871, 0.9875, 0.9878, 0.9881, 0.9884, 0.9887, 0.9890,
    0.9893, 0.9896, 0.9898, 0.9901, 0.9904, 0.9906, 0.9909, 0.9911, 0.9913, 0.9916,
    0.9918, 0.9920, 0.9922, 0.9925, 0.9927, 0.9929, 0.9931, 0.9932, 0.9934, 0.9936,
    0.9938, 0.9940, 0.9941, 0.9943, 0.9945, 0.9946, 0.9948, 0.9949, 0.9951, 0.9952,
    0.9953, 0.9955, 0.9956, 0.9957, 0.9959, 0.9960, 0.9961, 0.9962, 0.9963, 0.9964,
    0.9965, 0.9966, 0.9967, 0.9968, 0.9969, 0.9970, 0.9971, 0.9972, 0.9973, 0.9974,
    0.9974, 0.9975, 0.9976, 0.9977, 0.9977, 0.9978, 0.9979, 0.9979, 0.9980, 0.9981,
    0.9981, 0.9982, 0.9982, 0.9983, 0.9984, 0.9984, 0.9985, 0.9985, 0.9986, 0.9986,
    0.9987, 0.9987, 0.9987, 0.9988, 0.9988, 0.9989, 0.9989, 0.9989, 0.9990, 0.9990,
};

bool UGPCalculator::IsValidGP(const char* sz_author_id)
{
    if (sz_author_id == nullptr)
        return false;
    for (const char* sz_author : kGPAuthors)
    {
        if (std::strcmp(sz_author, sz_author_id) == 0)
            return true;
    }
    return false;
}

float UGPCalculator::CalcPercent(float f_value, float f_mean, float f_sd, int32_t n_sd_type)
{
    if (!(f_value > -kOpenLimit && f_value < kOpenLimit))
        return 0.0f;
    // Without a positive spread there is no distribution to place the value
    // on (and no table entry to read).
    if (!(f_sd > 0.0f) || std::isnan(f_mean))
        return 0.0f;
    double d_sd = f_sd;
    switch (n_sd_type)
    {
    case SD_TYPE_2SD:
        d_sd *= 0.5;
        break;
    case SD_TYPE_3_97:
        d_sd /= kZ97;
        break;
    case SD_TYPE_5_95:
        d_sd /= kZ95;
        break;
    case SD_TYPE_10_90:
        d_sd /= kZ90;
        break;
    default:
        break;
    }
    const double d_z = std::fabs(static_cast<double>(f_value) - f_mean) / d_sd;
    double d_p = 0.999;
    if (d_z < 3.090001)
    {
        int32_t n_index = static_cast<int32_t>(d_z * 100.0 + 0.5);
        if (n_index > s_nNormalTableSize - 1)
            n_index = s_nNormalTableSize - 1;
        d_p = m_szarrStandardDeviation[n_index];
    }
    if (f_value < f_mean + 1e-6)
        return static_cast<float>((1.0 - d_p) * 100.0);
    return static_cast<float>(d_p * 100.0);
}

bool UGPCalculator::CalcPercent(const UDBIntData& ga, const char* sz_author_id, float f_value, float& f_percent,
                                int32_t& n_sd_type)
{
    UGACalculator* p_calculator = UGACalculatorMng::GetInstance()->GetCalculator();
    if (p_calculator == nullptr || sz_author_id == nullptr)
        return false;
    UItemValueQueryParam param;
    param.strAuthorId = sz_author_id;
    param.nGA = ga.GetValue();
    param.fMean = kUnset;
    param.fSD = kUnset;
    param.fSDPlus = kUnset;
    param.eUnit = 0;
    param.eSDType = SD_TYPE_NONE;
    p_calculator->GetItemMeanValue(param);
    if (UUnitConverter::GetUnitCatType(param.eUnit) == kLengths && param.eUnit != kMillimetres)
        param.ConvertToUnit(kMillimetres);
    if (!(param.fSD > 0.0f && param.fSDPlus > param.fMean))
        return false;
    f_percent = CalcPercent(f_value, param.fMean, param.fSD, param.eSDType);
    n_sd_type = param.eSDType;
    return true;
}

bool UGPCalculator::CalcOBPercent(const UDBIntData& ga, const char* sz_author_id, float f_value, float& f_percent,
                                  int32_t& n_sd_type)
{
    if (ga.GetFlag() != kValidData || !IsValidGP(sz_author_id))
        return false;
    return CalcPercent(ga, sz_author_id, f_value, f_percent, n_sd_type);
}
