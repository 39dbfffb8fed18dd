/*
 * Checks an attribute object that stores texts, compares them, and parses one of them into a
 * surface identifier. Each attribute is created with one reference and ends with Release. The
 * parsed identifier is kept by the attribute and dies with it, whereas one parsed from a text
 * passed in belongs to the caller.
 */
#include <gtest/gtest.h>

#include <memory>

#include "QORImportFaceUDA.h"
#include "QORSurfID.h"

namespace {

// An attribute with every compared text set.
QORImportFaceUDA* NewAttribute() {
  // The caller owns the single reference and gives it back with Release.
  QORImportFaceUDA* attribute = new QORImportFaceUDA();
  attribute->SetUDA_Name("name");
  attribute->SetUDA_ClassType("class");
  attribute->SetUDA_NumberOfOwnerTypes("1");
  attribute->SetUDA_NumberOfFieldTypes("2");
  attribute->SetUDA_OwnerType("owner");
  attribute->SetUDA_FieldType("field");
  attribute->SetUDA_Field_Value("59 1 2 0 11 12 13 0 21 22 23 x y z");
  return attribute;
}

TEST(QORImportFaceUDA, AccessorsStoreAndReturnCopies) {
  QORImportFaceUDA* attribute = new QORImportFaceUDA();
  EXPECT_TRUE(attribute->GetUDA_Name().IsEmpty());
  EXPECT_EQ(attribute->GetUDA_AdjFaceFieldValues().Size(), 0);
  EXPECT_EQ(attribute->SetKLOD_PS_Identifier("k"), S_OK);
  EXPECT_EQ(attribute->SetVRK_PersistentTag("tag"), S_OK);
  EXPECT_EQ(attribute->AddUDA_AdjFacesFieldValue("first"), S_OK);
  EXPECT_EQ(attribute->AddUDA_AdjFacesFieldValue("second"), S_OK);
  EXPECT_EQ(attribute->GetKLOD_PS_Identifier(), "k");
  EXPECT_EQ(attribute->GetVRK_PersistentTag(), "tag");
  const PLXListValPLXUnicodeString values = attribute->GetUDA_AdjFaceFieldValues();
  ASSERT_EQ(values.Size(), 2);
  EXPECT_EQ(values[1], "first");
  EXPECT_EQ(values[2], "second");
  attribute->Release();
}

TEST(QORImportFaceUDA, EqualityComparesTheAttributeTextsOnly) {
  QORImportFaceUDA* first = NewAttribute();
  QORImportFaceUDA* second = NewAttribute();
  // The operator returns an HRESULT, and S_OK is 0, so equal attributes would read as false in a
  // plain condition. The result has to be compared with S_OK or E_FAIL.
  EXPECT_EQ(*first == nullptr, E_FAIL);
  EXPECT_EQ(*first == second, S_OK);
  // The tag, the translator identifier and the adjacent face values take no part in the
  // comparison, so it still succeeds.
  second->SetVRK_PersistentTag("other tag");
  second->SetKLOD_PS_Identifier("other translator");
  second->AddUDA_AdjFacesFieldValue("adjacent");
  EXPECT_EQ(*first == second, S_OK);
  using Setter = HRESULT (QORImportFaceUDA::*)(PLXUnicodeString);
  const Setter compared[] = {&QORImportFaceUDA::SetUDA_Name,
                             &QORImportFaceUDA::SetUDA_ClassType,
                             &QORImportFaceUDA::SetUDA_NumberOfOwnerTypes,
                             &QORImportFaceUDA::SetUDA_NumberOfFieldTypes,
                             &QORImportFaceUDA::SetUDA_OwnerType,
                             &QORImportFaceUDA::SetUDA_FieldType,
                             &QORImportFaceUDA::SetUDA_Field_Value};
  for (Setter setter : compared) {
    // A fresh attribute for each setter differs from the first in exactly one text, so every
    // failure belongs to that text alone.
    QORImportFaceUDA* changed = NewAttribute();
    (changed->*setter)("changed");
    EXPECT_EQ(*first == changed, E_FAIL);
    changed->Release();
  }
  first->Release();
  second->Release();
}

TEST(QORImportFaceUDA, SurfaceIdentifierIsParsedOnceAndKept) {
  QORImportFaceUDA* attribute = NewAttribute();
  QORSurfID* id = attribute->GetSurfaceID();
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(id->GetKind(), 59);
  EXPECT_EQ(id->GetIdentifierCount(), 4);
  // The text changes after it was parsed, yet the same object with kind 59 comes back: a new value
  // has no effect once the identifier exists.
  attribute->SetUDA_Field_Value("7 1 2 0 11 12 13 0 21 22 23 x y z");
  EXPECT_EQ(attribute->GetSurfaceID(), id);
  EXPECT_EQ(id->GetKind(), 59);

  // Each call with a text builds a separate object that the caller must delete, hence the
  // unique_ptr. The kept identifier must not be deleted here, nor used after the Release below.
  std::unique_ptr<QORSurfID> adjacent(
      attribute->GetAdjFacesSurfaceID("7 1 2 0 11 12 13 0 21 22 23 x y z"));
  ASSERT_NE(adjacent, nullptr);
  EXPECT_NE(adjacent.get(), id);
  EXPECT_EQ(adjacent->GetKind(), 7);
  attribute->Release();  // deletes the kept identifier
}

}  // namespace
