/*
 * Defines the GUID that identifies QORIUtInteropSettings and expands the interface definition
 * macro for it.
 */
#include "QORIUtInteropSettings.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {525abbeb-11b9-42a2-8eef-63e036d4d564}
const IID IID_QORIUtInteropSettings = {
    0x525abbeb, 0x11b9, 0x42a2, {0x8e, 0xef, 0x63, 0xe0, 0x36, 0xd4, 0xd5, 0x64}};

QORUT_DEFINE_INTERFACE(QORIUtInteropSettings);
