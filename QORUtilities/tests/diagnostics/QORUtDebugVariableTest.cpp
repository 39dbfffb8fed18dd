// Debug variables in memory: their text forms, the registry and the by-name access. Nothing
// here is saved: the process stays outside the development stage or sets without saving.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "PLXListPtrQORUtDebugVariable.h"
#include "PLXUnicodeString.h"
#include "QORUtDebugVariable.h"
#include "QORUtDebugVariableBool.h"
#include "QORUtDebugVariableDouble.h"
#include "QORUtDebugVariableInt.h"
#include "QORUtDebugVariableString.h"
#include "RecordingTraceListener.h"

namespace {

// Each variable built here gets this text plus a small running number as its place, not a true
// source line, so a location reported from these tests does not lead back to the declaration.
const char kFile[] = "QORUtilities\\tests\\diagnostics\\DebugVariableTest";

std::string Utf8(const PLXUnicodeString& iText) { return iText.ConvertToUTF8(); }

// The callback takes no argument and so cannot be handed a counter. The count is therefore global,
// and a test that uses it sets it to zero first.
int gCallBackCount = 0;
void CountCall() { ++gCallBackCount; }

// For an accepted word the start value is the opposite of the expected one, so the change shows.
// For a rejected text the two are equal: "yes" starting from true must stay true, which shows that
// an unknown word is not read as false.
TEST(DebugVariableText, BoolAcceptsOnlyItsFourWords) {
  struct Row {
    const char* text;
    bool start;
    bool expected;
  };
  const Row rows[] = {
      {"true", false, true},  {"1", false, true},      {"false", true, false}, {"0", true, false},
      {"TRUE", false, false}, {"yes", true, true},     {"", true, true},       {" 1", false, false},
      {"10", false, false},   {"true ", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // The name can be used again in each row because the variable of the previous row has left the
    // registry at the end of its scope.
    QORUtDebugVariableBool variable("DbgVarTest.Bool", row.start, kFile, 1);
    variable.SetValueString(row.text, false);
    EXPECT_EQ(variable.GetValue(), row.expected);
    EXPECT_EQ(Utf8(variable.GetValueString()), row.expected ? "true" : "false");
  }
}

// Every variable starts at 3, so a row expecting 3 means that no number was found and the old
// value stayed. Reading skips leading blanks and stops at the first character that does not fit:
// "12abc" gives 12, and "0x10" gives 0 because decimal reading ends at the x.
TEST(DebugVariableText, IntReadsWithPercentD) {
  struct Row {
    const char* text;
    int expected;
  };
  const Row rows[] = {
      {"42", 42},  {"-7", -7}, {"12abc", 12},
      {"  5", 5},  {"abc", 3}, {"", 3},
      {"0x10", 0}, {"+8", 8},  {"2147483647", 2147483647},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    QORUtDebugVariableInt variable("DbgVarTest.Int", 3, kFile, 2);
    variable.SetValueString(row.text, false);
    EXPECT_EQ(variable.GetValue(), row.expected);
    EXPECT_EQ(Utf8(variable.GetValueString()), std::to_string(row.expected));
  }
}

// The rows compare the shown text, which has six significant digits. 0.1234567 is rounded to
// 0.123457, and 2000000 needs seven digits before the point, so it turns into 2e+06. Texts without
// a number leave the start value 0.5.
TEST(DebugVariableText, DoubleReadsWithPercentLeAndShowsSixDigits) {
  struct Row {
    const char* text;
    const char* shown;
  };
  const Row rows[] = {
      {"0.1234567", "0.123457"},
      {"2000000", "2e+06"},
      {"-1.5e-7", "-1.5e-07"},
      {"abc", "0.5"},
      {"", "0.5"},
      {"3x", "3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    QORUtDebugVariableDouble variable("DbgVarTest.Double", 0.5, kFile, 3);
    variable.SetValueString(row.text, false);
    EXPECT_EQ(Utf8(variable.GetValueString()), row.shown);
  }
}

TEST(DebugVariableText, StringTakesAnyTextUnchanged) {
  // The zero in the middle is why this text is built with an explicit length of 3. Reading up to a
  // terminator would stop after the a and compare a shorter text.
  const char16_t withNul[] = {u'a', 0, u'b'};
  const PLXUnicodeString texts[] = {PLXUnicodeString(""),
                                    PLXUnicodeString("  spaced  "),
                                    PLXUnicodeString("<&\"'>\t\n\r"),
                                    PLXUnicodeString(u"\u00e9\u4e2d\U0001F600"),
                                    PLXUnicodeString(withNul, 3),
                                    PLXUnicodeString(std::string(100000, 'x').c_str())};
  for (const PLXUnicodeString& text : texts) {
    QORUtDebugVariableString variable("DbgVarTest.String", "start", kFile, 4);
    variable.SetValueString(text, false);
    EXPECT_EQ(variable.GetValue(), text);
    EXPECT_EQ(variable.GetValueString(), text);
  }
}

// IsDefault goes by the six-digit texts and not by the stored numbers. 0.1 + 0.2 is slightly more
// than 0.3 and 0.3000001 differs in the seventh digit, yet both show as 0.3 and count as the
// default, while 0.31 does not.
TEST(DebugVariableDefault, DoubleComparesItsShortTexts) {
  QORUtDebugVariableDouble variable("DbgVarTest.Double", 0.3, kFile, 5);
  variable.SetValue(0.1 + 0.2, false);
  // The stored value keeps its full precision; the rounding belongs to the text alone.
  EXPECT_NE(variable.GetValue(), 0.3);
  EXPECT_TRUE(variable.IsDefault());
  variable.SetValue(0.3000001, false);
  EXPECT_TRUE(variable.IsDefault());
  variable.SetValue(0.31, false);
  EXPECT_FALSE(variable.IsDefault());

  // The short form also applies to a value that came from the constructor and was never parsed
  // from a text.
  QORUtDebugVariableDouble big("DbgVarTest.Big", 2000000.0, kFile, 6);
  EXPECT_EQ(Utf8(big.GetValueString()), "2e+06");
}

TEST(DebugVariableDefault, NaNDiffersFromEverything) {
  QORUtDebugVariableDouble variable("DbgVarTest.Double", 1.0, kFile, 7);
  // NaN compares unequal even to itself, so the stored value has to be checked with isnan; an
  // equality check would fail although the value was set.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  variable.SetValue(nan, false);
  EXPECT_TRUE(std::isnan(variable.GetValue()));
  variable.ResetValue(false);
  EXPECT_EQ(variable.GetValue(), 1.0);
  EXPECT_TRUE(variable.IsDefault());
}

TEST(DebugVariableDefault, ResetGivesTheDefaultBack) {
  QORUtDebugVariableBool flag("DbgVarTest.Bool", false, kFile, 8);
  QORUtDebugVariableInt count("DbgVarTest.Int", 4, kFile, 9);
  QORUtDebugVariableString text("DbgVarTest.String", "d", kFile, 10);
  flag.SetValue(true, false);
  count.SetValue(9, false);
  text.SetValue("x", false);
  EXPECT_FALSE(flag.IsDefault());
  EXPECT_FALSE(count.IsDefault());
  EXPECT_FALSE(text.IsDefault());
  flag.ResetValue(false);
  count.ResetValue(false);
  text.ResetValue(false);
  // IsDefault would also hold if a reset had moved the default to the current value. The checks
  // that follow therefore compare the values with those given to the constructors.
  EXPECT_TRUE(flag.IsDefault() && count.IsDefault() && text.IsDefault());
  EXPECT_FALSE(flag.GetValue());
  EXPECT_EQ(count.GetValue(), 4);
  EXPECT_EQ(Utf8(text.GetValue()), "d");
}

TEST(DebugVariableFields, LocationJoinsFileAndLine) {
  QORUtDebugVariableBool variable("DbgVarTest.Bool", false, "C:\\src\\a", 12);
  EXPECT_EQ(Utf8(variable.GetName()), "DbgVarTest.Bool");
  EXPECT_EQ(Utf8(variable.GetFile()), "C:\\src\\a");
  EXPECT_EQ(variable.GetLine(), 12);
  EXPECT_EQ(Utf8(variable.GetLocation()), "C:\\src\\a, line 12");
}

TEST(DebugVariableFields, ConversionsAnswerOnlyForTheirOwnType) {
  QORUtDebugVariableBool flag("DbgVarTest.Bool", false, kFile, 13);
  QORUtDebugVariableInt count("DbgVarTest.Int", 0, kFile, 14);
  QORUtDebugVariableDouble real("DbgVarTest.Double", 0.0, kFile, 15);
  QORUtDebugVariableString text("DbgVarTest.String", "", kFile, 16);
  // The calls go through base class pointers, as they do for a variable found by name. The
  // position in the array tells which one of the four conversions may answer, and the others must
  // return null.
  QORUtDebugVariable* all[] = {&flag, &count, &real, &text};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all[i]->ToDbgBool() != nullptr, i == 0);
    EXPECT_EQ(all[i]->ToDbgInt() != nullptr, i == 1);
    EXPECT_EQ(all[i]->ToDbgDouble() != nullptr, i == 2);
    EXPECT_EQ(all[i]->ToDbgString() != nullptr, i == 3);
  }
  // A conversion returns the object itself and not a copy, so changes made through the result
  // reach the variable.
  EXPECT_EQ(flag.ToDbgBool(), &flag);
  EXPECT_EQ(text.ToDbgString(), &text);
}

// A new variable has no callback but has execute-on-change turned on. Calling CallCallBack without
// a callback does nothing, so callers need no null check first.
TEST(DebugVariableFields, OnlyCallCallBackRunsTheCallBack) {
  gCallBackCount = 0;
  QORUtDebugVariableInt variable("DbgVarTest.Int", 0, kFile, 17);
  EXPECT_EQ(variable.GetCallBack(), nullptr);
  EXPECT_TRUE(variable.GetExecuteOnChange());
  variable.CallCallBack();
  EXPECT_EQ(gCallBackCount, 0);

  // The second argument becomes the execute-on-change flag. With it off, neither the typed, text
  // and by-name setters nor the reset run the callback, while the explicit CallCallBack below
  // still does.
  variable.SetCallBack(&CountCall, false);
  EXPECT_EQ(variable.GetCallBack(), &CountCall);
  EXPECT_FALSE(variable.GetExecuteOnChange());
  variable.SetValue(5, false);
  variable.SetValueString("6", false);
  variable.ResetValue(false);
  EXPECT_EQ(QORUtDebugVariable::SetValue("DbgVarTest.Int", 7, false), true);
  EXPECT_EQ(gCallBackCount, 0);
  variable.CallCallBack();
  EXPECT_EQ(gCallBackCount, 1);
}

// The constructor registers the variable and the destructor takes it out. The inner block ends the
// variable's life before the last lookup, which must find nothing.
TEST(DebugVariableRegistry, AVariableIsRegisteredWhileItLives) {
  {
    QORUtDebugVariableBool variable("DbgVarTest.Lifetime", false, kFile, 18);
    EXPECT_EQ(QORUtDebugVariable::GetByName("DbgVarTest.Lifetime"), &variable);
    variable.Unregister();
    EXPECT_EQ(QORUtDebugVariable::GetByName("DbgVarTest.Lifetime"), nullptr);
    // Registering again gives the destructor an entry to remove; otherwise the lookup after the
    // block would prove nothing about it.
    variable.Register();
    EXPECT_EQ(QORUtDebugVariable::GetByName("DbgVarTest.Lifetime"), &variable);
  }
  EXPECT_EQ(QORUtDebugVariable::GetByName("DbgVarTest.Lifetime"), nullptr);
}

TEST(DebugVariableRegistry, ADuplicateStaysOutsideAndLeavesTheFirstRegistered) {
  QORUtDebugVariableInt first("DbgVarTest.Duplicate", 1, kFile, 19);
  {
    // The listener has to exist before the second variable, because the duplicate is reported
    // while that variable is being constructed.
    ScopedRecordingTraceListener listener;
    // The second variable has another type than the first on purpose of the lookup below: a bool
    // read by this name succeeds if the duplicate has taken over the entry, and fails as long as
    // the int holds it.
    QORUtDebugVariableBool second("DbgVarTest.Duplicate", true, kFile, 20);
    // The duplicate is reported through the library's assertion.
    bool reported = false;
    for (const std::string& text : listener.Texts())
      reported = reported ||
                 text.find("Duplicate debug variable DbgVarTest.Duplicate") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_EQ(QORUtDebugVariable::GetByName("DbgVarTest.Duplicate"), &first);
    // Outside the registry the duplicate still works as an ordinary object: it keeps its start
    // value and can be set directly.
    EXPECT_TRUE(second.GetValue());
    second.SetValue(false, false);
    EXPECT_FALSE(second.GetValue());
    bool value = true;
    EXPECT_FALSE(QORUtDebugVariable::GetValue("DbgVarTest.Duplicate", value));
  }
  // The duplicate never held the entry, so its end leaves the first variable where it was.
  EXPECT_EQ(QORUtDebugVariable::GetByName("DbgVarTest.Duplicate"), &first);
}

// The switch is not created here but must already be registered by the library. The test pins its
// name, type, default and place, so moving its declaration means changing the expected line as
// well.
TEST(DebugVariableRegistry, TheTraceSwitchIsRegisteredWithItsPlace) {
  QORUtDebugVariable* variable = QORUtDebugVariable::GetByName("TRACE_FILE_AND_LINE");
  ASSERT_NE(variable, nullptr);
  ASSERT_NE(variable->ToDbgBool(), nullptr);
  // The default is checked rather than the current value, so the result does not depend on whether
  // something has turned the switch on earlier in this process.
  EXPECT_FALSE(variable->ToDbgBool()->GetDefault());
  EXPECT_EQ(Utf8(variable->GetLocation()),
            "QORUtilities\\QORUtDebugging.m\\src\\QORUtTrace, line 26");
}

TEST(DebugVariableRegistry, GetAllAppendsInNameOrder) {
  QORUtDebugVariableBool b("DbgVarTest.GetAll.b", false, kFile, 21);
  QORUtDebugVariableBool c("DbgVarTest.GetAll.c", false, kFile, 22);
  QORUtDebugVariableBool a("DbgVarTest.GetAll.a", false, kFile, 23);
  QORUtDebugVariableBool before1("DbgVarTest.Before1", false, kFile, 24);
  QORUtDebugVariableBool before2("DbgVarTest.Before2", false, kFile, 25);

  PLXListPtrQORUtDebugVariable list;
  // These two go in against name order. Finding them unchanged at positions 1 and 2 shows that
  // GetAll neither empties the caller's list nor sorts what was already in it.
  list.Append(&before2);
  list.Append(&before1);
  QORUtDebugVariable::GetAll(list);
  // Two entries were there before and this test has five registered variables, which makes at
  // least seven. Other registered variables, such as the trace switch, may add more.
  ASSERT_GE(list.Size(), 7);
  EXPECT_EQ(list[1], &before2);
  EXPECT_EQ(list[2], &before1);
  // Positions count from 1 and the appended part begins at 3, so the first pair compared is 3 and
  // 4. Position 3 is not compared with 2, which belongs to the caller's entries.
  for (int position = 4; position <= list.Size(); ++position) {
    EXPECT_LT(list[position - 1]->GetName(), list[position]->GetName());
  }
  // The three variables were created in the order b, c, a. Finding a, b, c side by side shows that
  // the names decide the order and not the time of registration.
  const int first = list.Locate(&a, 3);
  ASSERT_GT(first, 2);
  EXPECT_EQ(list[first + 1], &b);
  EXPECT_EQ(list[first + 2], &c);
}

// Two of the names differ only after a zero character: one is n, zero, 1 and the other just n. If
// keys ended at the zero, v2 would be refused as a duplicate of v1, and reading names[2] would
// give 1 instead of 2.
TEST(DebugVariableRegistry, NamesOfAnyContentAreKeys) {
  const char16_t withNul[] = {u'n', 0, u'1'};
  const PLXUnicodeString names[] = {PLXUnicodeString(""), PLXUnicodeString(withNul, 3),
                                    PLXUnicodeString(withNul, 1),
                                    PLXUnicodeString(u"\u00e9\U0001F600 <name/> & \"q\""),
                                    PLXUnicodeString(std::string(70000, 'n').c_str())};
  QORUtDebugVariableInt v0(names[0], 0, kFile, 26);
  QORUtDebugVariableInt v1(names[1], 1, kFile, 27);
  QORUtDebugVariableInt v2(names[2], 2, kFile, 28);
  QORUtDebugVariableInt v3(names[3], 3, kFile, 29);
  QORUtDebugVariableInt v4(names[4], 4, kFile, 30);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    int value = -1;
    EXPECT_TRUE(QORUtDebugVariable::GetValue(names[i], value));
    EXPECT_EQ(value, i);
  }
}

TEST(DebugVariableByName, GetAndSetCheckNameAndType) {
  QORUtDebugVariableBool flag("DbgVarTest.ByName.Bool", false, kFile, 31);
  QORUtDebugVariableInt count("DbgVarTest.ByName.Int", 1, kFile, 32);
  QORUtDebugVariableDouble real("DbgVarTest.ByName.Double", 1.5, kFile, 33);
  QORUtDebugVariableString text("DbgVarTest.ByName.String", "s", kFile, 34);

  // The outputs start with values that differ from the registered ones, so a call that returns
  // true without writing its output is noticed.
  bool b = true;
  int i = -1;
  double d = -1.0;
  PLXUnicodeString s("untouched");
  EXPECT_TRUE(QORUtDebugVariable::GetValue("DbgVarTest.ByName.Bool", b));
  EXPECT_FALSE(b);
  EXPECT_TRUE(QORUtDebugVariable::GetValue("DbgVarTest.ByName.Int", i));
  EXPECT_EQ(i, 1);
  EXPECT_TRUE(QORUtDebugVariable::GetValue("DbgVarTest.ByName.Double", d));
  EXPECT_EQ(d, 1.5);
  EXPECT_TRUE(QORUtDebugVariable::GetValue("DbgVarTest.ByName.String", s));
  EXPECT_EQ(Utf8(s), "s");

  // Another type or a missing name: false, the output unchanged.
  i = -1;
  s = "untouched";
  EXPECT_FALSE(QORUtDebugVariable::GetValue("DbgVarTest.ByName.Bool", i));
  EXPECT_FALSE(QORUtDebugVariable::GetValue("DbgVarTest.ByName.Int", s));
  EXPECT_FALSE(QORUtDebugVariable::GetValue("DbgVarTest.ByName.Missing", i));
  EXPECT_EQ(i, -1);
  EXPECT_EQ(Utf8(s), "untouched");

  // The type has to match exactly: the number 5 is not turned into true for a bool variable.
  EXPECT_FALSE(QORUtDebugVariable::SetValue("DbgVarTest.ByName.Bool", 5, false));
  EXPECT_FALSE(QORUtDebugVariable::SetValue("DbgVarTest.ByName.Missing", 5, false));
  EXPECT_FALSE(flag.GetValue());
  // A text is never parsed for the other types.
  EXPECT_FALSE(QORUtDebugVariable::SetValue("DbgVarTest.ByName.Int", "7", false));
  EXPECT_EQ(count.GetValue(), 1);

  EXPECT_TRUE(QORUtDebugVariable::SetValue("DbgVarTest.ByName.Bool", true, false));
  EXPECT_TRUE(QORUtDebugVariable::SetValue("DbgVarTest.ByName.Int", 8, false));
  EXPECT_TRUE(QORUtDebugVariable::SetValue("DbgVarTest.ByName.Double", 2.5, false));
  // A string literal converts to bool more readily than to a class type. This call can reach the
  // string variable only if narrow text is accepted in its own right.
  EXPECT_TRUE(QORUtDebugVariable::SetValue("DbgVarTest.ByName.String", "t", false));
  EXPECT_TRUE(
      QORUtDebugVariable::SetValue("DbgVarTest.ByName.String", PLXUnicodeString("u"), false));
  // The same value again: still true.
  EXPECT_TRUE(QORUtDebugVariable::SetValue("DbgVarTest.ByName.Int", 8, false));
  // The values are read from the objects themselves, which shows that the by-name calls changed
  // these variables and not a separate store.
  EXPECT_TRUE(flag.GetValue());
  EXPECT_EQ(count.GetValue(), 8);
  EXPECT_EQ(real.GetValue(), 2.5);
  EXPECT_EQ(Utf8(text.GetValue()), "u");
}

TEST(DebugVariableByName, ConversionOperatorsGiveTheValue) {
  QORUtDebugVariableBool flag("DbgVarTest.Op.Bool", true, kFile, 35);
  QORUtDebugVariableInt count("DbgVarTest.Op.Int", 3, kFile, 36);
  QORUtDebugVariableDouble real("DbgVarTest.Op.Double", 0.25, kFile, 37);
  QORUtDebugVariableString text("DbgVarTest.Op.String", "abc", kFile, 38);
  const bool b = flag;
  const int i = count;
  const double d = real;
  const PLXUnicodeString& s = text;
  EXPECT_TRUE(b);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(d, 0.25);
  // Equal addresses mean that the operator hands out a reference to the stored text and makes no
  // copy, so such a reference must not outlive the variable.
  EXPECT_EQ(&s, &text.GetValue());
}

}  // namespace
