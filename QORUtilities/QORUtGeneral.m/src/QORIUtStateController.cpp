/*
 * Defines the GUID that identifies QORIUtStateController and expands the interface definition
 * macro for it.
 */
#include "QORIUtStateController.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {07efa596-a1fd-4f8e-a7b4-178f07a03354}
const IID IID_QORIUtStateController = {
    0x07efa596, 0xa1fd, 0x4f8e, {0xa7, 0xb4, 0x17, 0x8f, 0x07, 0xa0, 0x33, 0x54}};

QORUT_DEFINE_INTERFACE(QORIUtStateController);
