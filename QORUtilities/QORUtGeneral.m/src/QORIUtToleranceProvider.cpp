/*
 * Defines the GUID that identifies QORIUtToleranceProvider and expands the interface definition
 * macro for it.
 */
#include "QORIUtToleranceProvider.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {f57f43aa-17b3-4858-905f-3b51f9c52e6c}
const IID IID_QORIUtToleranceProvider = {
    0xf57f43aa, 0x17b3, 0x4858, {0x90, 0x5f, 0x3b, 0x51, 0xf9, 0xc5, 0x2e, 0x6c}};

QORUT_DEFINE_INTERFACE(QORIUtToleranceProvider);
