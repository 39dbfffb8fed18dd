/*
 * Defines the GUID that identifies QORIUiTaskProgressVisu and expands the interface definition
 * macro for it.
 */
#include "QORIUiTaskProgressVisu.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {e240830e-8f88-428c-80a4-4e181abcdf26}
const IID IID_QORIUiTaskProgressVisu = {
    0xe240830e, 0x8f88, 0x428c, {0x80, 0xa4, 0x4e, 0x18, 0x1a, 0xbc, 0xdf, 0x26}};

QORUT_DEFINE_INTERFACE(QORIUiTaskProgressVisu);
