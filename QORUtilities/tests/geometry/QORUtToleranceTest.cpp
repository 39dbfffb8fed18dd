/*
 * Checks which numbers QORUtTolerance reports for a component handed to it. The component is asked
 * for a tolerance object through the provider interface; length tolerance and model size come from
 * that object, or from the default one when there is none. The remaining values are constants that
 * no provider changes. A small provider defined here supplies chosen tolerance objects, including
 * one in its error state.
 */
#include <gtest/gtest.h>

#include "PLXTolerance.h"
#include "QORIUtToleranceProvider.h"
#include "QORIUtTriangulator.h"
#include "QORUtCreateTriangulator.h"
#include "QORUtTolerance.h"

namespace {

// A component of another module that carries its own tolerance object (or none).
class ToleranceProvider : public QORIUtToleranceProvider {
 public:
  // Only the address is kept, so the tolerance object must outlive the provider. The tests meet
  // this by declaring it first as a local.
  explicit ToleranceProvider(const PLXTolerance* iTolerance) : _tolerance(iTolerance) {}
  HRESULT SetTolerance(const PLXTolerance* iTolerance) override {
    _tolerance = iTolerance;
    return S_OK;
  }
  const PLXTolerance* GetTolerance() override { return _tolerance; }

 private:
  const PLXTolerance* _tolerance;
};

TEST(QORUtTolerance, ConstantsDoNotDependOnTheToleranceObject) {
  // Both numbers are far from the defaults, so a constant wrongly derived from this object would
  // stand out.
  const PLXTolerance coarse(0.5, 100.0);
  ToleranceProvider* provider = new ToleranceProvider(&coarse);
  const QORUtTolerance tolerances[] = {QORUtTolerance(),
                                       QORUtTolerance(PLXBaseUnknown_var(provider))};
  // The handle holds its own reference by now, so the one from creation can be given up. Releasing
  // earlier would destroy the provider before it was used.
  provider->Release();
  for (const QORUtTolerance& tolerance : tolerances) {
    EXPECT_EQ(tolerance.AbsoluteTol(), 1e-9);
    EXPECT_EQ(tolerance.AbsoluteTolSq(), 1e-18);
    EXPECT_EQ(tolerance.AlmostZero(), 1e-13);
    EXPECT_EQ(tolerance.CosZeroAngle(), 0.999999984769);
    EXPECT_EQ(tolerance.Infinity(), 1e18);
    EXPECT_EQ(tolerance.ModelResolution(), 0.001);
    EXPECT_EQ(tolerance.ModelResolutionSq(), 1e-6);
    EXPECT_EQ(tolerance.OneDegreeInRadiansAngle(), 0.0174532925);
    EXPECT_EQ(tolerance.SinZeroAngle(), 0.0001745329);
    // The two angles agree to seven digits but are separate constants; exact comparison keeps one
    // from replacing the other.
    EXPECT_NE(tolerance.SinZeroAngle(), tolerance.ZeroAngle());
    EXPECT_EQ(tolerance.TessellationTol(), 0.1);
    EXPECT_EQ(tolerance.TessellationTolSq(), 0.01);
    EXPECT_EQ(tolerance.TimeTolerance(), 1e-10);
    EXPECT_EQ(tolerance.ZeroAngle(), 0.000174532925);
  }
}

TEST(QORUtTolerance, ValuesComeFromTheProvidersToleranceOrTheDefault) {
  const PLXTolerance& defaults = PLXGetDefaultTolerance();
  const PLXTolerance coarse(0.5, 100.0);
  ToleranceProvider* withTolerance = new ToleranceProvider(&coarse);
  ToleranceProvider* withoutTolerance = new ToleranceProvider(nullptr);
  // A triangulator serves as a real component that does not offer the provider interface.
  QORIUtTriangulator_var noProvider = QORUtCreateTriangulator();
  struct Row {
    const char* name;
    PLXBaseUnknown_var component;
    double lengthTol;
    double modelSize;
  };
  // The first three rows reach the default by different routes: no component, no interface, and an
  // interface that answers null.
  const Row rows[] = {
      {"null handle", PLXBaseUnknown_var(), defaults.GetLengthTol(), defaults.GetModelSize()},
      {"component without the interface", PLXBaseUnknown_var(noProvider), defaults.GetLengthTol(),
       defaults.GetModelSize()},
      {"provider without a tolerance", PLXBaseUnknown_var(withoutTolerance),
       defaults.GetLengthTol(), defaults.GetModelSize()},
      {"provider with a tolerance", PLXBaseUnknown_var(withTolerance), 0.5, 100.0},
  };
  withTolerance->Release();
  withoutTolerance->Release();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QORUtTolerance tolerance(row.component);
    EXPECT_EQ(tolerance.LengthTol(), row.lengthTol);
    EXPECT_EQ(tolerance.LengthTolSq(), row.lengthTol * row.lengthTol);
    EXPECT_EQ(tolerance.ModelSize(), row.modelSize);
    const QORUtTolerance copy(tolerance);  // copies share the object
    EXPECT_EQ(copy.LengthTol(), row.lengthTol);
  }
}

TEST(QORUtTolerance, AToleranceInItsErrorStateIsReportedBeforeItsValue) {
  // A negative length tolerance puts the object in its error state, yet its values stay readable.
  const PLXTolerance broken(-1.0, 10.0);
  ASSERT_TRUE(broken.IsInErrorState());
  ToleranceProvider* provider = new ToleranceProvider(&broken);
  const QORUtTolerance tolerance{PLXBaseUnknown_var(provider)};
  provider->Release();
  // The error count is global and may already be above zero, so only its growth is checked.
  const auto before = PLXGetToleranceErrorCount();
  EXPECT_EQ(tolerance.LengthTol(), -1.0);
  EXPECT_EQ(tolerance.ModelSize(), 10.0);
  // Each of the two reads reports once and still returns the stored value. The default tolerance
  // read afterwards must add nothing.
  EXPECT_EQ(PLXGetToleranceErrorCount(), before + 2);
  EXPECT_EQ(QORUtTolerance().LengthTol(), 0.001);
  EXPECT_EQ(PLXGetToleranceErrorCount(), before + 2);
}

}  // namespace
