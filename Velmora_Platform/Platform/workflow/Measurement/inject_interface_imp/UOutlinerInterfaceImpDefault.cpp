/*
 * Gives the shape-drawing library neutral answers: false, null, 0, or an output left as it was.
 * Only two methods compute anything: GetBImgDistanceScale asks the installed measurement image
 * interface, and CalcYPos does arithmetic on its arguments alone.
 */
#include "UOutlinerInterfaceImpDefault.h"

#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"

UOutlinerInterfaceImpDefault::~UOutlinerInterfaceImpDefault() = default;

bool UOutlinerInterfaceImpDefault::GetMergedViewsRect(URect*)
{
    return false;
}

bool UOutlinerInterfaceImpDefault::ProjectPointValid(const UGUID*, UPoint&)
{
    return false;
}

const void* UOutlinerInterfaceImpDefault::GetBCABDParam(const UGUID&)
{
    return nullptr;
}

const uint8_t* UOutlinerInterfaceImpDefault::GetGrayImageData(const UGUID&, int&, int&)
{
    // Width and height are not written, so callers must test the pointer before using them.
    return nullptr;
}

void UOutlinerInterfaceImpDefault::InitCardiacParam(const UGUID&)
{
}

void UOutlinerInterfaceImpDefault::CardiacBorderDetection(const UGUID&, std::vector<UPoint>&)
{
}

void UOutlinerInterfaceImpDefault::CardiacSplineInterpolation(const std::vector<UPoint>&, std::vector<UPoint>&)
{
}

void UOutlinerInterfaceImpDefault::SearchCardicApex(const UGUID&, UPoint&)
{
}

void UOutlinerInterfaceImpDefault::IMTBorderAutoDetection(const UGUID&, const URect&, std::vector<UPoint>&)
{
}

void UOutlinerInterfaceImpDefault::IMTBorderSplineInterplation(const std::vector<UPoint>&, std::vector<UPoint>&)
{
}

void UOutlinerInterfaceImpDefault::MendTrace(std::vector<UPoint>&)
{
}

int UOutlinerInterfaceImpDefault::GetImgType(const UGUID&)
{
    return 0;
}

float UOutlinerInterfaceImpDefault::GetBImgDistanceScale(const UGUID& img)
{
    // Looked up on each call, so an interface installed later is used from the next query on.
    UMeasImgInterface* p_interface = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    return p_interface != nullptr ? p_interface->GetBImgDistanceScale(img) : 0.0F;
}

int UOutlinerInterfaceImpDefault::CalcYPos(int n_length, bool b_down, int n_y, int n_limit, float f_factor)
{
    // Converting to int truncates toward zero.
    const auto n_step = static_cast<int>(static_cast<float>(n_length) * f_factor);
    if (b_down)
    {
        // Length 10, factor 0.75 and y 100 give step 7 and position 107. Limit 105 makes it 108;
        // limit 107 leaves it, as only passing counts.
        const int n_pos = n_y + n_step;
        return n_pos > n_limit ? n_pos + 1 : n_pos;
    }
    // Upwards the same input gives 93, and limit 95 makes it 92.
    const int n_pos = n_y - n_step;
    return n_pos < n_limit ? n_pos - 1 : n_pos;
}
