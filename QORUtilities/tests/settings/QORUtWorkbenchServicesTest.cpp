/*
 * Pins down the workbench names that QORUtWorkbenchServices gives out, the predicates that
 * recognise them and the lookup of a workbench's properties. The first two tests run tables of
 * names against single and group predicates. The last registers creation functions under a
 * workbench name followed by "_qorproperties" and expects GetWorkbenchProperties to return the
 * interface of the component created, or null. Those registrations are made through static calls
 * and would outlast the test, so it removes them at its end.
 */
#include "QORUtWorkbenchServices.h"

#include <gtest/gtest.h>

#include "PLXDictionary.h"
#include "QORUtWorkbenchPropertiesAdapter.h"

namespace {

using WS = QORUtWorkbenchServices;

TEST(WorkbenchServices, EachNameFunctionGivesItsWorkbench) {
  struct Row {
    PLXString (*name)();
    const char* expected;
    bool (*single)(const PLXString&);
  };
  // The strings are spelt out because they do not all follow from the function names:
  // GetQORSketchMotionWorkbenchName gives "VNTSketchMotionWkb". A null predicate marks a row that
  // is checked for its name only.
  const Row rows[] = {
      {&WS::GetQORVNTMechanicalEngineeringWorkbenchName, "VNTMechanicalEngineerWkb",
       &WS::IsVNTMEWorkbench},
      {&WS::GetQORAECEngineeringWorkbenchName, "QORAECEngineeringWkb",
       &WS::IsQORAECEngineeringWorkbench},
      {&WS::GetQORBuildingWorkbenchName, "QORBuildingWorkbench", &WS::IsQORBuildingWorkbench},
      {&WS::GetQORDbgQuilloWorkbenchName, "QORDbgQuilloWorkbench", &WS::IsQORDbgQuilloWorkbench},
      {&WS::GetQORIndustrialWorkbenchName, "QORIndustrialWorkbench", &WS::IsQORIndustrialWorkbench},
      {&WS::GetQORMBDWorkbenchName, "QORMBDWorkbench", &WS::IsQORMBDWorkbench},
      {&WS::GetQORMechanicalWorkbenchName, "QORMechanicalWorkbench", &WS::IsQORMechanicalWorkbench},
      {&WS::GetQORMotionAnimWorkbenchName, "QORMotionAnimWorkbench", &WS::IsQORMotionAnimWorkbench},
      {&WS::GetQORSketchMotionWorkbenchName, "VNTSketchMotionWkb", &WS::IsQORSketchMotionWorkbench},
      {&WS::GetQORTestDbgQuilloWorkbenchName, "QORTestDbgQuilloWorkbench", nullptr},
      {&WS::GetQORTestIndustrialWorkbenchName, "QORTestIndustrialWorkbench", nullptr},
      {&WS::GetQORTestMechanicalWorkbenchName, "QORTestMechanicalWorkbench", nullptr},
      {&WS::GetQORTestMotionAnimWorkbenchName, "QORTestMotionAnimWorkbench", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(row.name(), row.expected);
    // A single predicate holds for its own name only.
    if (!row.single) continue;
    // Nine predicates meet all 13 names, 117 checks in all. Comparing the addresses of the rows is
    // true just where a predicate meets its own name.
    for (const Row& other : rows) {
      EXPECT_EQ(row.single(other.name()), &other == &row) << other.expected;
    }
  }
}

TEST(WorkbenchServices, GroupsHoldTheirNamesOnly) {
  struct Row {
    const char* name;
    bool test;
    bool application;
  };
  // A row with test set has application set too, so test workbenches count as application ones,
  // while the first three names are in neither group. The lower-case name and the one with a
  // trailing space show that the comparison is exact.
  const Row rows[] = {
      {"VNTMechanicalEngineerWkb", false, false}, {"QORAECEngineeringWkb", false, false},
      {"QORBuildingWorkbench", false, false},     {"QORDbgQuilloWorkbench", false, true},
      {"QORIndustrialWorkbench", false, true},    {"QORMBDWorkbench", false, true},
      {"QORMechanicalWorkbench", false, true},    {"QORMotionAnimWorkbench", false, true},
      {"VNTSketchMotionWkb", false, true},        {"QORTestDbgQuilloWorkbench", true, true},
      {"QORTestIndustrialWorkbench", true, true}, {"QORTestMechanicalWorkbench", true, true},
      {"QORTestMotionAnimWorkbench", true, true}, {"QORTestWorkbench1", true, true},
      {"QORTestWorkbench2", true, true},          {"qormechanicalworkbench", false, false},
      {"QORMechanicalWorkbench ", false, false},  {"", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(WS::IsAQORTestWorkbench(row.name), row.test);
    EXPECT_EQ(WS::IsAQORWorkbench(row.name), row.application);
  }
  // Being outside both groups does not keep a name from its own predicate.
  EXPECT_TRUE(WS::IsQORBuildingWorkbench("QORBuildingWorkbench"));
  EXPECT_FALSE(WS::IsQORMechanicalWorkbench("qormechanicalworkbench"));
}

class MechanicalProperties : public QORUtWorkbenchPropertiesAdapter {
 public:
  // Differs from the adapter's own answer, "SelectHeader", so the test can tell an override from
  // the default.
  PLXString GetDefaultCommand() const override { return "Extrude"; }
};

PLXBaseUnknown* CreateMechanicalProperties() { return new MechanicalProperties; }
PLXBaseUnknown* CreatePlainProperties() { return new QORUtWorkbenchPropertiesAdapter; }
// A component that can be created but does not offer QORIUtWorkbenchProperties, for the case where
// the lookup finds something and must still give null.
PLXBaseUnknown* CreateUnrelated() { return new PLXBaseUnknown; }

TEST(WorkbenchServices, PropertiesComeFromTheComponentNamedAfterTheWorkbench) {
  PLXFillDictionary::RegisterFunctionCreation("QORMechanicalWorkbench_qorproperties",
                                              &CreateMechanicalProperties);
  PLXFillDictionary::RegisterFunctionCreation("QORMBDWorkbench_qorproperties",
                                              &CreatePlainProperties);
  PLXFillDictionary::RegisterFunctionCreation("QORIndustrialWorkbench_qorproperties",
                                              &CreateUnrelated);
  QORIUtWorkbenchProperties* mechanical = WS::GetWorkbenchProperties("QORMechanicalWorkbench");
  ASSERT_NE(mechanical, nullptr);
  EXPECT_EQ(mechanical->GetDefaultCommand(), "Extrude");
  // The caller owns the only reference. If the lookup kept the one from creation as well, the
  // count would be 2 and the Release below would leave the object alive.
  EXPECT_EQ(mechanical->GetRefCount(), 1u);
  mechanical->Release();
  QORIUtWorkbenchProperties* plain = WS::GetWorkbenchProperties("QORMBDWorkbench");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetDefaultCommand(), "SelectHeader");
  plain->Release();
  // A component without the interface, or none at all, gives null.
  EXPECT_EQ(WS::GetWorkbenchProperties("QORIndustrialWorkbench"), nullptr);
  EXPECT_EQ(WS::GetWorkbenchProperties("QORBuildingWorkbench"), nullptr);
  EXPECT_EQ(WS::GetWorkbenchProperties(""), nullptr);
  // Left in place, these entries would give the three workbenches properties in later tests of the
  // same process.
  PLXFillDictionary::UnregisterFunctionCreation("QORMechanicalWorkbench_qorproperties");
  PLXFillDictionary::UnregisterFunctionCreation("QORMBDWorkbench_qorproperties");
  PLXFillDictionary::UnregisterFunctionCreation("QORIndustrialWorkbench_qorproperties");
}

}  // namespace
