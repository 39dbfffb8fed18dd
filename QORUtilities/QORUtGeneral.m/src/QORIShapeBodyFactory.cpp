/*
 * Defines the GUID that identifies QORIShapeBodyFactory and expands the interface definition macro
 * for it.
 */
#include "QORIShapeBodyFactory.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {2cfbdf52-8841-4341-8c23-c7e4cf316949}
const IID IID_QORIShapeBodyFactory = {
    0x2cfbdf52, 0x8841, 0x4341, {0x8c, 0x23, 0xc7, 0xe4, 0xcf, 0x31, 0x69, 0x49}};

QORUT_DEFINE_INTERFACE(QORIShapeBodyFactory);
