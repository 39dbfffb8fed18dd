/*
 * Checks the library's own error class: the key and catalog it derives from an error value, its
 * place in the class hierarchy, cloning, and raising. The tests with a local error read it
 * directly. Errors made by CloneSelf or thrown by Raise arrive as PLXError pointers, and their
 * receiver must release them.
 */
#include <gtest/gtest.h>

#include "PLXMetaClass.h"
#include "QORUtError.h"

namespace {

TEST(QORUtError, LibraryErrorsCarryTheirKeyAndCatalog) {
  struct Row {
    unsigned int value;
    const char* key;
  };
  // The value 5 has no named error here: the object keeps it as its id, and the key falls back to
  // "QORUtError_NoErrorMessage".
  const Row rows[] = {
      {QORUtError::InvalidRange, "QORUtError_InvalidRange"},
      {QORUtError::InvalidIterator, "QORUtError_InvalidIterator"},
      {5u, "QORUtError_NoErrorMessage"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    QORUtError error(static_cast<QORUtError::ValidErrors_e>(row.value));
    EXPECT_EQ(error.GetId(), row.value);
    EXPECT_STREQ(error.GetMsgId(), row.key);
    // The overload with an argument maps the value it is given, and must agree with the key the
    // object reports for itself.
    EXPECT_STREQ(error.GetMsgId(static_cast<QORUtError::ValidErrors_e>(row.value)), row.key);
    EXPECT_STREQ(error.GetMsgCatalog(), "QORUtErrorsCatalog");
  }
}

TEST(QORUtError, OtherConstructorsPassTheirArgumentsOn) {
  QORUtError byId(17u);
  EXPECT_EQ(byId.GetId(), 17u);
  // Key and catalog are empty texts and not null pointers; EXPECT_STREQ tells the two apart.
  EXPECT_STREQ(byId.GetMsgId(), "");
  EXPECT_STREQ(byId.GetMsgCatalog(), "");
  QORUtError full(18u, "Key", "Cat");
  EXPECT_EQ(full.GetId(), 18u);
  EXPECT_STREQ(full.GetMsgId(), "Key");
  QORUtError keyed("OnlyKey", "OnlyCat");
  EXPECT_STREQ(keyed.GetMsgCatalog(), "OnlyCat");
}

TEST(QORUtError, MetaObjectAndKinds) {
  QORUtError error(QORUtError::InvalidRange);
  EXPECT_STREQ(error.IsA(), "QORUtError");
  EXPECT_STREQ(QORUtError::ClassName(), "QORUtError");
  // The names run from the class itself up through its bases; PLXFatalError below is not one of
  // them.
  for (const char* kind : {"QORUtError", "PLXInternalError", "PLXError", "PLXBaseUnknown"}) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(error.IsAKindOf(kind));
  }
  EXPECT_FALSE(error.IsAKindOf("PLXFatalError"));
  PLXMetaClass* meta = QORUtError::MetaObject();
  EXPECT_EQ(meta, error.GetMetaObject());
  EXPECT_STREQ(meta->GetFWname(), "QORUtilities");
  EXPECT_STREQ(meta->GetSecondClassName(), "PLXNull");
  EXPECT_EQ(meta->GetTypeOfClass(), Implementation);
  EXPECT_EQ(meta->GetInstanceSize(), sizeof(QORUtError));
  EXPECT_TRUE(QORUtError::ClassId() == meta->GetClassId());
}

TEST(QORUtError, CreateItselfIsNullLikeEveryComponentClass) {
  EXPECT_EQ(QORUtError::CreateItself(), nullptr);
}

TEST(QORUtError, CloneIsADistinctCopy) {
  QORUtError error(QORUtError::InvalidIterator);
  // Records a source file and line in the error, so the checks below can show that the clone
  // carries the position too.
  error.Setup("QORUtilities\\ProtectedInterfaces\\QORUtTree", 182).Self();
  PLXError* clone = error.CloneSelf();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, &error);
  // CloneSelf returns a base pointer, so IsA confirms that the copy still has the derived class.
  EXPECT_STREQ(clone->IsA(), "QORUtError");
  EXPECT_EQ(clone->GetId(), error.GetId());
  EXPECT_STREQ(clone->GetMsgId(), error.GetMsgId());
  EXPECT_STREQ(clone->GetMsgCatalog(), error.GetMsgCatalog());
  EXPECT_STREQ(clone->GetSourceFile(), "QORUtilities\\ProtectedInterfaces\\QORUtTree");
  EXPECT_EQ(clone->GetSourceLine(), 182);
  clone->Release();
}

TEST(QORUtError, ErrorTableIsAlwaysEmpty) {
  QORUtError error(QORUtError::InvalidRange);
  // Both outputs start with values the call must overwrite: -1 is no valid count, and a null table
  // would fail the check below.
  int count = -1;
  const PLXErrDsc* table = nullptr;
  error.GetErrorTable(count, table);
  EXPECT_EQ(count, 0);
  // Even with a count of 0 the table is a real pointer, to a closing entry with id 0 and a null
  // key, so a caller may read the first entry.
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->id, 0u);
  EXPECT_EQ(table->msgId, nullptr);
}

TEST(QORUtError, RaiseThrowsANewErrorWithFileAndLine) {
  try {
    QORUtError::Raise(QORUtError::InvalidRange, "QORUtilities\\ProtectedInterfaces\\QORUtVector",
                      385);
  } catch (PLXError* error) {
    EXPECT_STREQ(error->IsA(), "QORUtError");
    EXPECT_EQ(error->GetId(), QORUtError::InvalidRange);
    EXPECT_STREQ(error->GetSourceFile(), "QORUtilities\\ProtectedInterfaces\\QORUtVector");
    EXPECT_EQ(error->GetSourceLine(), 385);
    // Raise throws a pointer to a new object, so whoever catches it owns a reference and has to
    // release it.
    error->Release();
  }
}

}  // namespace
