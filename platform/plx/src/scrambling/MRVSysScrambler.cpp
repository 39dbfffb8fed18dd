/*
 * Gives the destructor of MRVSysScrambler its one definition outside the header.
 */
#include "MRVSysScrambler.h"

MRVSysScrambler::~MRVSysScrambler() = default;
