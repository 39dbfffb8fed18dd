// Uses the installed headers and libraries: a library error raised and caught.
#include <cstdio>

#include "QORUtError.h"

int main() {
  try {
    QORUtError::Raise(QORUtError::InvalidRange, "consumer", 1);
  } catch (PLXError* error) {
    const bool ok = error->IsAKindOf("QORUtError") && error->GetId() == QORUtError::InvalidRange;
    error->Release();
    std::puts(ok ? "consumer: ok" : "consumer: wrong error");
    return ok ? 0 : 1;
  }
  return 1;
}
