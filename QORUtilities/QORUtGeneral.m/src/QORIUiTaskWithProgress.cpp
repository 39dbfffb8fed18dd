/*
 * Defines the GUID that identifies QORIUiTaskWithProgress and expands the interface definition
 * macro for it.
 */
#include "QORIUiTaskWithProgress.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {1d812968-b79e-4ec4-a1bf-eba18146c7c9}
const IID IID_QORIUiTaskWithProgress = {
    0x1d812968, 0xb79e, 0x4ec4, {0xa1, 0xbf, 0xeb, 0xa1, 0x81, 0x46, 0xc7, 0xc9}};

QORUT_DEFINE_INTERFACE(QORIUiTaskWithProgress);
