/*
 * Defines the interface identifier of QORIUtTraceListener and expands QORUT_DEFINE_INTERFACE for
 * that interface.
 */
#include "QORIUtTraceListener.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {4d0704af-ec1c-4869-90d7-cd6be37c9776}
const IID IID_QORIUtTraceListener = {
    0x4d0704af, 0xec1c, 0x4869, {0x90, 0xd7, 0xcd, 0x6b, 0xe3, 0x7c, 0x97, 0x76}};

QORUT_DEFINE_INTERFACE(QORIUtTraceListener);
