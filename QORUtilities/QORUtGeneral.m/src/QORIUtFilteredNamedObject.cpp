/*
 * Defines the GUID that identifies QORIUtFilteredNamedObject and expands the interface definition
 * macro for it.
 */
#include "QORIUtFilteredNamedObject.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {f632d5a5-1dd0-4199-ad8f-423cd2f783cb}
const IID IID_QORIUtFilteredNamedObject = {
    0xf632d5a5, 0x1dd0, 0x4199, {0xad, 0x8f, 0x42, 0x3c, 0xd2, 0xf7, 0x83, 0xcb}};

QORUT_DEFINE_INTERFACE(QORIUtFilteredNamedObject);
