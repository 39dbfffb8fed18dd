/*
 * Defines the GUID that identifies QORIBuildPathExt and expands its interface definition macro.
 */
#include "QORIBuildPathExt.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {d5fc882f-38f5-47f2-8427-9b2bac70497e}
const IID IID_QORIBuildPathExt = {
    0xd5fc882f, 0x38f5, 0x47f2, {0x84, 0x27, 0x9b, 0x2b, 0xac, 0x70, 0x49, 0x7e}};

QORUT_DEFINE_INTERFACE(QORIBuildPathExt);
