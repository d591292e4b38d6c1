/*
 * Ties a builder to its player type and takes it over, so deleting the entry deletes the builder
 * too.
 */
#include "UThumbListPlayerBuilderMap.h"

#include "UAbstractThumbListPlayerBuilder.h"

UThumbListPlayerBuilderMap::UThumbListPlayerBuilderMap(ThumbListPlayerType type,
                                                       UAbstractThumbListPlayerBuilder* builder)
    : m_eType(type), m_pBuilder(builder)
{
}

UThumbListPlayerBuilderMap::~UThumbListPlayerBuilderMap()
{
    delete m_pBuilder;
}
