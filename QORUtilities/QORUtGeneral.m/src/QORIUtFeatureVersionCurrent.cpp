/*
 * Defines the GUID that identifies QORIUtFeatureVersionCurrent and expands the interface
 * definition macro for it.
 */
#include "QORIUtFeatureVersionCurrent.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {5a843588-966e-4f16-8ea1-3c3525655ef3}
const IID IID_QORIUtFeatureVersionCurrent = {
    0x5a843588, 0x966e, 0x4f16, {0x8e, 0xa1, 0x3c, 0x35, 0x25, 0x65, 0x5e, 0xf3}};

QORUT_DEFINE_INTERFACE(QORIUtFeatureVersionCurrent);
