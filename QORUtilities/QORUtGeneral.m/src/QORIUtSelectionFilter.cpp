/*
 * Defines the GUID that identifies QORIUtSelectionFilter and expands the interface definition
 * macro for it.
 */
#include "QORIUtSelectionFilter.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {f312aa3b-b202-4097-904b-8f123a86c117}
const IID IID_QORIUtSelectionFilter = {
    0xf312aa3b, 0xb202, 0x4097, {0x90, 0x4b, 0x8f, 0x12, 0x3a, 0x86, 0xc1, 0x17}};

QORUT_DEFINE_INTERFACE(QORIUtSelectionFilter);
