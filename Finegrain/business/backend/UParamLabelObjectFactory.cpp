#include "UParamLabelObjectFactory.h"

#include "UException.h"
#include "UParamLabelUnfixedObjectVantix.h"
#include "UParamLabelUnfixedObjectRaybend.h"
#include "UParamLabelUnfixedObjectDepth.h"
#include "UParamLabelUnfixedObjectBGain.h"
#include "UParamLabelUnfixedObjectFrameRate.h"
#include "UParamLabelUnfixedObjectTactyl.h"
#include "UParamLabelUnfixedObject2DZoom.h"
#include "UParamLabelUnfixedObjectEchoBoost.h"
#include "UParamLabelUnfixedObjectLithotrity.h"
#include "UParamLabelUnfixedObjectTSI.h"
#include "UParamLabelUnfixedObjectSSC.h"
#include "UParamLabelUnfixedObjectFuseRatio.h"
#include "UParamLabelUnfixedObjectFuseRespModelingQF.h"
#include "UParamLabelUnfixedObjectBDynamicRange.h"
#include "UParamLabelUnfixedObjectFreq.h"
#include "UParamLabelUnfixedObjectFinegrainParaMode.h"
#include "UParamLabelUnfixedObjectFinegrainOpacity.h"
#include "UParamLabelUnfixedObjectFinegrainContrast.h"

namespace {
template <class Kind>
UParamLabelObject* Make(UParamLabelGroup* group, const UGUID& image, const std::string& key)
{
    return new Kind(group, image, key);
}
} // namespace

UParamLabelObjectFactory::UParamLabelObjectFactory()
    : m_Creators{
        {"Vantix", &Make<UParamLabelUnfixedObjectVantix>},
        {"Raybend", &Make<UParamLabelUnfixedObjectRaybend>},
        {"Depth", &Make<UParamLabelUnfixedObjectDepth>},
        {"Gain", &Make<UParamLabelUnfixedObjectBGain>},
        {"FrameRate", &Make<UParamLabelUnfixedObjectFrameRate>},
        {"Tactyl", &Make<UParamLabelUnfixedObjectTactyl>},
        {"Zoom", &Make<UParamLabelUnfixedObject2DZoom>},
        {"EchoBoost", &Make<UParamLabelUnfixedObjectEchoBoost>},
        {"Lithotrity", &Make<UParamLabelUnfixedObjectLithotrity>},
        {"SSI", &Make<UParamLabelUnfixedObjectTSI>},
        {"SSC", &Make<UParamLabelUnfixedObjectSSC>},
        {"FuseRatio", &Make<UParamLabelUnfixedObjectFuseRatio>},
        {"RespModelingQF", &Make<UParamLabelUnfixedObjectFuseRespModelingQF>},
        {"DynamicRange", &Make<UParamLabelUnfixedObjectBDynamicRange>},
        {"Freq", &Make<UParamLabelUnfixedObjectFreq>},
        {"ParaMode", &Make<UParamLabelUnfixedObjectFinegrainParaMode>},
        {"Opacity", &Make<UParamLabelUnfixedObjectFinegrainOpacity>},
        {"Contrast", &Make<UParamLabelUnfixedObjectFinegrainContrast>},
      }
{
}

UParamLabelObjectFactory& UParamLabelObjectFactory::Instance()
{
    // A function-local static: made once, safely against a concurrent first use.
    static UParamLabelObjectFactory factory;
    return factory;
}

UParamLabelObjectFactory::Creator UParamLabelObjectFactory::Find(const std::string& key) const
{
    const auto found = m_Creators.find(key);
    return found != m_Creators.end() ? found->second : nullptr;
}

UParamLabelObject* CreateParamLabelObject(UParamLabelObjectFactory& factory, UParamLabelGroup* group,
                                          const UGUID& image, const char* key, const char* lookupKey)
{
    if (group == nullptr)
        UException::Assert("0 != p_group", "", __FILE__, __LINE__);
    if (key == nullptr)
        UException::Assert("0 != param_key", "", __FILE__, __LINE__);
    const char* lookup = lookupKey != nullptr ? lookupKey : key;
    const UParamLabelObjectFactory::Creator creator = lookup != nullptr ? factory.Find(lookup) : nullptr;
    UParamLabelObject* label = creator != nullptr ? creator(group, image, key != nullptr ? key : "") : nullptr;
    if (label == nullptr)
        UException::Assert("0 != p_obj", "", __FILE__, __LINE__);
    return label;
}
