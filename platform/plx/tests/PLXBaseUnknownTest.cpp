/*
 * Tests the platform's counted objects: their lifetime, the query for interfaces by id and by
 * name, the typed and weak handles, the class information, and the text form of GUIDs. A small
 * interface with one implementation that counts its destructions lets the tests see when an object
 * dies without touching it afterwards.
 */
#include <gtest/gtest.h>

#include "PLXBaseUnknown.h"
#include "PLXBaseUnknown_WR.h"
#include "PLXBaseUnknown_var.h"
#include "PLXError.h"
#include "PLXMetaClass.h"

namespace {

const IID IID_PLXTestGreeter = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};

class PLXTestGreeter : public PLXBaseUnknown {
 public:
  virtual int Greet() const = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(, PLXTestGreeter);

// Runs during static initialization, before any test, since the queries for the test interface
// depend on this registration.
const bool gGreeterRegistered = PLXRegisterInterfaceCast(IID_PLXTestGreeter, "PLXTestGreeter",
                                                         &PLXDynamicInterfaceCast<PLXTestGreeter>);

class CountedGreeter : public PLXTestGreeter {
 public:
  // The counter belongs to the test and must outlive the object, whose destructor writes to it.
  explicit CountedGreeter(int* ioDestroyed) : _destroyed(ioDestroyed) {}
  ~CountedGreeter() override { ++*_destroyed; }
  int Greet() const override { return 42; }

 private:
  int* _destroyed;
};

// Implements no interface beyond the base, for the cases where a query has to fail.
class PlainComponent : public PLXBaseUnknown {};

TEST(PLXBaseUnknown, NewObjectHoldsTheCreationReferenceAndDiesAtZero) {
  int destroyed = 0;
  auto* object = new CountedGreeter(&destroyed);
  EXPECT_EQ(object->GetRefCount(), 1u);
  EXPECT_EQ(object->AddRef(), 2u);
  EXPECT_EQ(object->Release(), 1u);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(destroyed, 1);
}

TEST(PLXBaseUnknown, QueryAnswersDerivedInterfacesAndIdentityOnly) {
  ASSERT_TRUE(gGreeterRegistered);
  int destroyed = 0;
  auto* greeter = new CountedGreeter(&destroyed);
  auto* plain = new PlainComponent();

  void* answer = nullptr;
  EXPECT_EQ(greeter->QueryInterface(IID_PLXTestGreeter, &answer), S_OK);
  // The answer is a void pointer to the base part, so it is compared with the base pointer. The
  // query added a reference, which the Release below gives back.
  EXPECT_EQ(answer, static_cast<PLXBaseUnknown*>(greeter));
  EXPECT_EQ(greeter->GetRefCount(), 2u);
  greeter->Release();

  // Starts non-null to show that a failed query clears the answer.
  answer = reinterpret_cast<void*>(1);
  EXPECT_EQ(plain->QueryInterface(IID_PLXTestGreeter, &answer), E_NOINTERFACE);
  EXPECT_EQ(answer, nullptr);
  EXPECT_EQ(plain->QueryInterface(IID_PLXTestGreeter, nullptr), E_POINTER);

  EXPECT_EQ(PLXIdentityOf(greeter), static_cast<IUnknown*>(greeter));
  EXPECT_EQ(PLXIdentityOf(nullptr), nullptr);
  EXPECT_EQ(greeter->GetRefCount(), 1u);
  // A query by name adds no reference, unlike the one by id: the single Release at the end still
  // has to destroy the object.
  EXPECT_EQ(greeter->QueryInterface("PLXTestGreeter"), greeter);
  EXPECT_EQ(plain->QueryInterface("PLXTestGreeter"), nullptr);

  greeter->Release();
  plain->Release();
  EXPECT_EQ(destroyed, 1);
}

TEST(PLXBaseUnknown, TypedHandleQueriesAndCounts) {
  int destroyed = 0;
  auto* greeter = new CountedGreeter(&destroyed);
  {
    PLXTestGreeter_var handle(greeter);
    greeter->Release();  // the handle now holds the only reference
    ASSERT_FALSE(!handle);
    EXPECT_EQ(handle->Greet(), 42);
    // The count goes from 1 with the first handle to 2 with this copy, 3 with the base handle and
    // 4 with the one queried back from it. Leaving the block drops all four, which destroys the
    // object.
    PLXTestGreeter_var copy = handle;
    EXPECT_EQ(greeter->GetRefCount(), 2u);
    PLXBaseUnknown_var base = copy;
    PLXTestGreeter_var back(base);
    EXPECT_EQ(back.Get(), handle.Get());
    EXPECT_EQ(greeter->GetRefCount(), 4u);
  }
  EXPECT_EQ(destroyed, 1);

  auto* plain = new PlainComponent();
  // A handle whose query fails stays empty and takes no reference, so the count is still 1 and the
  // test must release the object itself.
  PLXTestGreeter_var empty(plain);
  EXPECT_TRUE(!empty);
  EXPECT_EQ(plain->GetRefCount(), 1u);
  plain->Release();
}

TEST(PLXBaseUnknown, UsingAnEmptyHandleRaisesAPlatformError) {
  PLXTestGreeter_var empty;
  try {
    // The arrow operator raises the error before Greet is reached. It is thrown as a pointer to a
    // counted object, so whoever catches it must release it.
    empty->Greet();
    FAIL() << "no error raised";
  } catch (PLXError* error) {
    EXPECT_STREQ(error->GetMsgId(), "PLXError_NullHandle");
    error->Release();
  }
}

TEST(PLXBaseUnknown, WeakReferenceResolvesToNullOnceTheObjectDies) {
  int destroyed = 0;
  auto* greeter = new CountedGreeter(&destroyed);
  PLXBaseUnknown_WR weak(greeter);
  PLXBaseUnknown_WR copy = weak;
  EXPECT_EQ(weak.Get(), greeter);
  EXPECT_EQ(greeter->GetRefCount(), 1u);  // weak references hold no count
  {
    // A strong handle made from the weak one counts as an owner. It has to go before the Release
    // below, or that would not be the last one.
    PLXBaseUnknown_var strong = weak.GetVar();
    EXPECT_EQ(greeter->GetRefCount(), 2u);
  }
  greeter->Release();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(weak.Get(), nullptr);
  EXPECT_TRUE(!copy);
  EXPECT_TRUE(!weak.GetVar());
  // Two weak references to an object that died compare equal, as both resolve to null.
  EXPECT_TRUE(weak == copy);
}

TEST(PLXBaseUnknown, MetaObjectOfTheBase) {
  PLXMetaClass* meta = PLXBaseUnknown::MetaObject();
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta, PLXBaseUnknown::MetaObject());
  EXPECT_STREQ(PLXBaseUnknown::ClassName(), "PLXBaseUnknown");
  EXPECT_TRUE(PLXBaseUnknown::ClassId() == CLSID_PLXBaseUnknown);
  // Lives on the stack, so it must never be released. It declares no class information of its own
  // and therefore answers with the name of its base.
  PlainComponent plain;
  EXPECT_STREQ(plain.IsA(), "PLXBaseUnknown");
  EXPECT_TRUE(plain.IsAKindOf("PLXBaseUnknown"));
  EXPECT_FALSE(plain.IsAKindOf("PLXError"));
  EXPECT_FALSE(plain.IsAKindOf(nullptr));
}

TEST(PLXGuid, RegistryFormRoundTrip) {
  const GUID guid = {0x70097a22, 0xef18, 0x46fd, {0x87, 0x22, 0x9d, 0x31, 0x1b, 0x7b, 0x57, 0x20}};
  EXPECT_EQ(PLXGuidToString(guid), "{70097a22-ef18-46fd-8722-9d311b7b5720}");
  GUID parsed{};
  // Upper-case digits are read too, although the text is written in lower case.
  ASSERT_TRUE(PLXGuidFromString("{70097A22-EF18-46FD-8722-9D311B7B5720}", parsed));
  EXPECT_TRUE(parsed == guid);
  // The rows break one thing or more each: nothing at all, a last group of 11 digits instead of
  // 12, no braces and a "+" for a dash, a "g" that is no hexadecimal digit, and a null pointer.
  const char* bad[] = {"", "{70097a22-ef18-46fd-8722-9d311b7b572}",
                       "70097a22+ef18-46fd-8722-9d311b7b5720",
                       "{70097a22-ef18-46fd-8722-9d311b7b572g}", nullptr};
  for (const char* text : bad) {
    SCOPED_TRACE(text ? text : "null");
    GUID untouched = guid;
    EXPECT_FALSE(PLXGuidFromString(text, untouched));
    EXPECT_TRUE(untouched == guid);
  }
}

}  // namespace
