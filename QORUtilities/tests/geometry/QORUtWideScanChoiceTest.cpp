// The triangulator's own questions to the processor (AVX; AVX-512 F with BMI 1 and 2; each with
// its registers saved by the system) must give the compiler's answers, so that each width of
// the scans runs exactly where it can.
#include <gtest/gtest.h>

#include "../../QORUtGeneral.m/src/QORUtEarSides.h"

#if defined(__x86_64__)
TEST(WideScanChoice, AgreesWithTheCompilersProcessorModel) {
  __builtin_cpu_init();
  EXPECT_EQ(QORUtHasWideScans(), static_cast<bool>(__builtin_cpu_supports("avx")));
  EXPECT_EQ(QORUtHasWidestScans(), __builtin_cpu_supports("avx512f") &&
                                       __builtin_cpu_supports("bmi") &&
                                       __builtin_cpu_supports("bmi2"));
}
#endif
