/*
 * Defines the GUID that identifies QORIAppNotificationHandler and expands the interface definition
 * macro for it.
 */
#include "QORIAppNotificationHandler.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {6f3a3d84-476e-4a4c-8acd-471a1ec52a32}
const IID IID_QORIAppNotificationHandler = {
    0x6f3a3d84, 0x476e, 0x4a4c, {0x8a, 0xcd, 0x47, 0x1a, 0x1e, 0xc5, 0x2a, 0x32}};

QORUT_DEFINE_INTERFACE(QORIAppNotificationHandler);
