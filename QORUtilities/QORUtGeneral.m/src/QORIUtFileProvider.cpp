/*
 * Defines the GUID that identifies QORIUtFileProvider and expands its interface definition macro.
 */
#include "QORIUtFileProvider.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {d493aac1-036f-455a-92f4-49b09d38e7da}
const IID IID_QORIUtFileProvider = {
    0xd493aac1, 0x036f, 0x455a, {0x92, 0xf4, 0x49, 0xb0, 0x9d, 0x38, 0xe7, 0xda}};

QORUT_DEFINE_INTERFACE(QORIUtFileProvider);
