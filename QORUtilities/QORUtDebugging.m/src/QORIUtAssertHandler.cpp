/*
 * Defines the interface identifier of QORIUtAssertHandler and expands QORUT_DEFINE_INTERFACE for
 * that interface.
 */
#include "QORIUtAssertHandler.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {70097a22-ef18-46fd-8722-9d311b7b5720}
const IID IID_QORIUtAssertHandler = {
    0x70097a22, 0xef18, 0x46fd, {0x87, 0x22, 0x9d, 0x31, 0x1b, 0x7b, 0x57, 0x20}};

QORUT_DEFINE_INTERFACE(QORIUtAssertHandler);
