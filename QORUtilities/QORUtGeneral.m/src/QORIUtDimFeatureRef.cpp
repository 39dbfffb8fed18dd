/*
 * Defines the GUID that identifies QORIUtDimFeatureRef and expands its interface definition macro.
 */
#include "QORIUtDimFeatureRef.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {93a84b71-cd7b-4c55-84b0-8c33aba43429}
const IID IID_QORIUtDimFeatureRef = {
    0x93a84b71, 0xcd7b, 0x4c55, {0x84, 0xb0, 0x8c, 0x33, 0xab, 0xa4, 0x34, 0x29}};

QORUT_DEFINE_INTERFACE(QORIUtDimFeatureRef);
