#include <atomic>

#include "PLXUnicodeString.h"
#include "QORUtAssert.h"
#include "QORUtDebugVariableBool.h"
#include "QORUtReportedSites.h"

namespace {

// Set once the variable has been destroyed at unload, so that a late caller (a static of another
// module going away) gets the default instead of a destroyed object.
std::atomic<bool> gAlphaModeGone{false};

// The variable, with a destructor that records its going.
struct AlphaMode {
  AlphaMode()
      : variable(PLXUnicodeString("Alpha Mode"), false, PLXUnicodeString(QORUtAlphaSourceFile),
                 QORUtAlphaModeLine) {}
  AlphaMode(const AlphaMode&) = delete;
  AlphaMode& operator=(const AlphaMode&) = delete;
  ~AlphaMode() { gAlphaModeGone.store(true); }

  QORUtDebugVariableBool variable;
};

}  // namespace

bool QORUtAlpha() {
  if (gAlphaModeGone.load()) return false;
  // Built on the first call; the language makes that safe when several threads call at once,
  // and the variable goes when the library is unloaded.
  static AlphaMode alphaMode;
  return alphaMode.variable.GetValue();
}
