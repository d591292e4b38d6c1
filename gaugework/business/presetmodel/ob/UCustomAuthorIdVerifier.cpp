/*
 * Sends the id to the calculator object as a message and takes a nonzero answer as custom.
 */
#include "UCustomAuthorIdVerifier.h"

#include "UGACalculator.h"
#include "UPresetModelUtil.h"

bool UCustomAuthorIdVerifier::IsCustomAuthorId(const char* sz_author_id)
{
    return UPresetModelUtil::Send(UGACalculator::s_nObjectId, UGACalculator::MSG_IS_CUSTOM_AUTHOR, 0, sz_author_id) != 0;
}
