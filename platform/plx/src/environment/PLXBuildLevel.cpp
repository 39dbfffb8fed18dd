/*
 * Gives the build's level, configuration and full identification as constant texts, all settled by
 * the preprocessor, so the returned pointers stay valid for the whole run.
 */
#include "PLXBuildLevel.h"

// Two steps are needed: # does not expand its argument, so the outer macro expands it first.
#define PLX_STRINGIFY_TEXT(x) #x
#define PLX_STRINGIFY(x) PLX_STRINGIFY_TEXT(x)

#if defined(__x86_64__)
#define PLX_PROCESSOR "x86_64"
#elif defined(__aarch64__)
#define PLX_PROCESSOR "aarch64"
#elif defined(__i386__)
#define PLX_PROCESSOR "i386"
#elif defined(__arm__)
#define PLX_PROCESSOR "arm"
#else
#define PLX_PROCESSOR "unknown"
#endif

#if defined(__clang__)
// Clang defines __GNUC__ too, so it must be tested first.
#define PLX_COMPILER "clang " PLX_STRINGIFY(__clang_major__) "." PLX_STRINGIFY(__clang_minor__)
#elif defined(__GNUC__)
#define PLX_COMPILER "gcc " PLX_STRINGIFY(__GNUC__) "." PLX_STRINGIFY(__GNUC_MINOR__)
#else
#define PLX_COMPILER "unknown compiler"
#endif

namespace {

// The project's version, given by the build.
constexpr const char* kBuildLevel = PLX_BUILD_LEVEL;

}  // namespace

const char* PLXGetBuildLevel() { return kBuildLevel; }

const char* MRVSysGetBuildLevelName() {
#ifdef NDEBUG
  return "Release";
#else
  return "Debug";
#endif
}

const char* MRVSysGetBuildIdString() {
  return "PLXPlatform " PLX_BUILD_LEVEL " linux-" PLX_PROCESSOR " " PLX_COMPILER;
}
