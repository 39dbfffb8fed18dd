/*
 * Defines the GUID that identifies QORIComputeServer and expands its interface definition macro.
 */
#include "QORIComputeServer.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {0f0d4175-b862-4167-bdad-26c7f1c95a03}
const IID IID_QORIComputeServer = {
    0x0f0d4175, 0xb862, 0x4167, {0xbd, 0xad, 0x26, 0xc7, 0xf1, 0xc9, 0x5a, 0x03}};

QORUT_DEFINE_INTERFACE(QORIComputeServer);
