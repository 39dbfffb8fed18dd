// Expecting a container check to refuse a call: the call must raise a QORUtError (thrown as
// PLXError*) with the given identifier, source file and line.
#pragma once

#include <gtest/gtest.h>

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
