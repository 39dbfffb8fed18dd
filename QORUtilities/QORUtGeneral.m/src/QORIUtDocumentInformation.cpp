/*
 * Defines the GUID that identifies QORIUtDocumentInformation and expands the interface definition
 * macro for it.
 */
#include "QORIUtDocumentInformation.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {a2726177-e9a9-41df-af75-8d863e5ae7ef}
const IID IID_QORIUtDocumentInformation = {
    0xa2726177, 0xe9a9, 0x41df, {0xaf, 0x75, 0x8d, 0x86, 0x3e, 0x5a, 0xe7, 0xef}};

QORUT_DEFINE_INTERFACE(QORIUtDocumentInformation);
