/*
 * Defines the GUID that identifies QORIUtFilterCheck and expands its interface definition macro.
 */
#include "QORIUtFilterCheck.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {605e1625-0bc5-45a3-9477-ee462a4ddc60}
const IID IID_QORIUtFilterCheck = {
    0x605e1625, 0x0bc5, 0x45a3, {0x94, 0x77, 0xee, 0x46, 0x2a, 0x4d, 0xdc, 0x60}};

QORUT_DEFINE_INTERFACE(QORIUtFilterCheck);
