/*
 * Defines the GUID that identifies QORIUtHeaderAvailability and expands the interface definition
 * macro for it.
 */
#include "QORIUtHeaderAvailability.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {efbfa17c-ad99-44a3-8568-99dd2740111f}
const IID IID_QORIUtHeaderAvailability = {
    0xefbfa17c, 0xad99, 0x44a3, {0x85, 0x68, 0x99, 0xdd, 0x27, 0x40, 0x11, 0x1f}};

QORUT_DEFINE_INTERFACE(QORIUtHeaderAvailability);
