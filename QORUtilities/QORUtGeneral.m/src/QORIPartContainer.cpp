/*
 * Defines the GUID that identifies QORIPartContainer and expands its interface definition macro.
 */
#include "QORIPartContainer.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {85a77c0d-3209-45be-be33-01854d440a1c}
const IID IID_QORIPartContainer = {
    0x85a77c0d, 0x3209, 0x45be, {0xbe, 0x33, 0x01, 0x85, 0x4d, 0x44, 0x0a, 0x1c}};

QORUT_DEFINE_INTERFACE(QORIPartContainer);
