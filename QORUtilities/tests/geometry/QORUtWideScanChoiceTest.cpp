// The triangulator's own question to the processor (AVX, with its registers saved by the system)
// must give the compiler's answer, so that the wide scans run exactly where they can.
#include <gtest/gtest.h>

#include "../../QORUtGeneral.m/src/QORUtEarSides.h"

#if defined(__x86_64__)
TEST(WideScanChoice, AgreesWithTheCompilersProcessorModel) {
  __builtin_cpu_init();
  EXPECT_EQ(QORUtHasWideScans(), static_cast<bool>(__builtin_cpu_supports("avx")));
}
#endif
