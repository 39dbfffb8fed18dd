// Enters the file providers' BOA pairs and the directory provider's creation function in the
// platform's dictionary; part of the module's load sequence, not exported.
#pragma once

#include "QORUtCacheFileProvider.h"
#include "QORUtServerFileProvider.h"

// (QORUtCacheFileProvider, QORIUtFileProvider), (QORUtDirectoryFileProvider,
// QORIUtFileProvider), then the creation by name of "QORUtDirectoryFileProvider". Once, at load.
void QORUtEnterCacheAndDirectoryFileProvidersInDictionary();
// (QORUtServerFileProvider, QORIUtFileProvider). Once, at load.
void QORUtEnterServerFileProviderInDictionary();
