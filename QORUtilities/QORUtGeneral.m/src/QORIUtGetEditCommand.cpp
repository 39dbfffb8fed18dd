/*
 * Defines the GUID that identifies QORIUtGetEditCommand and expands the interface definition macro
 * for it.
 */
#include "QORIUtGetEditCommand.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {0c2e28fa-3d23-43bf-8680-764e2049d310}
const IID IID_QORIUtGetEditCommand = {
    0x0c2e28fa, 0x3d23, 0x43bf, {0x86, 0x80, 0x76, 0x4e, 0x20, 0x49, 0xd3, 0x10}};

QORUT_DEFINE_INTERFACE(QORIUtGetEditCommand);
