/*
 * Defines the GUID that identifies QORIUtStateListener and expands its interface definition macro.
 */
#include "QORIUtStateListener.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {4ab383f8-5b70-41ca-aeab-73d4ad150538}
const IID IID_QORIUtStateListener = {
    0x4ab383f8, 0x5b70, 0x41ca, {0xae, 0xab, 0x73, 0xd4, 0xad, 0x15, 0x05, 0x38}};

QORUT_DEFINE_INTERFACE(QORIUtStateListener);
