/*
 * Defines the GUID that identifies QORIDwBlockEntity and expands its interface definition macro.
 */
#include "QORIDwBlockEntity.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {9578ddc4-b78e-46c1-a43a-5b4a12c3eec4}
const IID IID_QORIDwBlockEntity = {
    0x9578ddc4, 0xb78e, 0x46c1, {0xa4, 0x3a, 0x5b, 0x4a, 0x12, 0xc3, 0xee, 0xc4}};

QORUT_DEFINE_INTERFACE(QORIDwBlockEntity);
