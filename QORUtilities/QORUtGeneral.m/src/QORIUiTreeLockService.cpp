/*
 * Defines the GUID that identifies QORIUiTreeLockService, which the tree lock component is
 * requested by.
 */
#include "QORIUiTreeLockService.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {6d0365f6-3867-4afa-920a-a25d7d72e61e}
const IID IID_QORIUiTreeLockService = {
    0x6d0365f6, 0x3867, 0x4afa, {0x92, 0x0a, 0xa2, 0x5d, 0x7d, 0x72, 0xe6, 0x1e}};

QORUT_DEFINE_INTERFACE(QORIUiTreeLockService);
