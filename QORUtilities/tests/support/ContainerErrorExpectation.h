// Expecting a container check to refuse a call: the call must raise a QORUtError (thrown as
// PLXError*) with the given identifier, source file and line. Both helpers check all three, so a
// refusal from another check of the container does not pass for the one a test means.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "PLXError.h"

struct ContainerErrorSite {
  unsigned int id;
  const char* file;
  int line;
};

// Runs iCall and checks that it throws the error of iSite; the caught error is released.
template <class Call>
void ExpectContainerError(Call&& iCall, const ContainerErrorSite& iSite) {
  try {
    iCall();
    ADD_FAILURE() << "no error was raised, expected " << iSite.file << ":" << iSite.line;
  } catch (PLXError* error) {
    EXPECT_EQ(error->GetId(), iSite.id);
    EXPECT_STREQ(error->GetSourceFile(), iSite.file);
    EXPECT_EQ(error->GetSourceLine(), iSite.line);
    error->Release();
  }
}

// Whether dereferencing iIterator is refused with the error of iSite; the caught error is
// released.
template <class Iterator>
bool IsRefused(const Iterator& iIterator, const ContainerErrorSite& iSite) {
  try {
    (void)*iIterator;
    return false;
  } catch (PLXError* error) {
    const bool refused = error->GetId() == iSite.id && error->GetSourceLine() == iSite.line &&
                         std::string(error->GetSourceFile()) == iSite.file;
    error->Release();
    return refused;
  }
}
