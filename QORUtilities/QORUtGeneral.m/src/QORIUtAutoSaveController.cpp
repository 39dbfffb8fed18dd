/*
 * Defines the GUID that identifies QORIUtAutoSaveController and expands the interface definition
 * macro for it.
 */
#include "QORIUtAutoSaveController.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {480481ab-6e30-475f-84bc-29549936816b}
const IID IID_QORIUtAutoSaveController = {
    0x480481ab, 0x6e30, 0x475f, {0x84, 0xbc, 0x29, 0x54, 0x99, 0x36, 0x81, 0x6b}};

QORUT_DEFINE_INTERFACE(QORIUtAutoSaveController);
