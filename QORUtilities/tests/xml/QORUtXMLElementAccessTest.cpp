// Walking and reading DOM documents: children by tag and attribute, node texts, the one element
// of a tag, and attributes read as strings, truth values, numbers, points, vectors and
// directions.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "PLXError.h"
#include "PLXListValPLXBaseUnknown_var.h"
#include "PLXXMLDOM.h"
#include "QORUtXMLServices.h"

namespace {

// Parses two fixed documents anew for each test and reads them through the XMLServices helpers,
// one for walking nodes and one for converting attributes. Tables of rows pair a tag or attribute
// name with the expected answer. Outputs are often preset to "kept" or "old", so that a call which
// finds nothing can be checked for leaving them alone. The attribute v numbers the items 1 to 4 in
// document order and identifies the node found. Line breaks between the elements become text
// nodes, and the comment reading "Item" is a decoy for tag lookups.
constexpr const char kConfig[] =
    "<config>\n"
    "  <Item name=\"Yes\" v=\"1\"/>\n"
    "  <other name=\"yes\"/>\n"
    "  <item name=\"yes\" v=\"2\">text<b/></item>\n"
    "  <ITEM name=\"no\" v=\"3\"/>\n"
    "  <!--Item-->\n"
    "  <ITEM name=\"YES\" v=\"4\"><inner/></ITEM>\n"
    "  <Value>42</Value>\n"
    "  <Nested><x/>after</Nested>\n"
    "  <Empty/>\n"
    "  <Flat>only text</Flat>\n"
    "</config>";

// The value of attribute "v" of the element under a node handle; "-" for no node.
std::string V(const PLXBaseUnknown_var& iNode) {
  // Lists hold base handles, so the element interface is obtained here before the attribute can be
  // read.
  const PLXIDOMElement_var element(iNode);
  if (!element) return "-";
  PLXUnicodeString value;
  element->GetAttribute("v", value);
  return value.ConvertToUTF8();
}

class XMLElementAccessTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QORUtXMLServices::CreateXMLDocumentFromString(kConfig, _document));
    PLXIDOMElement_var root;
    ASSERT_EQ(_document->GetDocumentElement(root), S_OK);
    // The root is kept as a node because the child lookups take a node as their parent.
    _root = root;
  }

  // The first direct child element named iTag (exact case), for the tests' own navigation.
  PLXIDOMNode_var Child(const char* iTag) {
    // This navigates with GetChildNode itself, so a failure there also shows up in the tests that
    // use this helper. The recorded failure names the tag, and the handle returned is then null.
    PLXIDOMNode_var child;
    EXPECT_TRUE(QORUtXMLServices::GetChildNode(_root, iTag, child)) << iTag;
    return child;
  }

  PLXIDOMDocument_var _document;
  PLXIDOMNode_var _root;
};

TEST_F(XMLElementAccessTest, ChildByTagMatchesIgnoringCase) {
  struct Row {
    const char* tag;
    bool found;
    const char* v;
  };
  // Both spellings give item 1, the first match in document order, and not the item whose tag is
  // written exactly like the search text.
  const Row rows[] = {
      {"ITEM", true, "1"},        {"item", true, "1"},
      {"missing", false, "old"},  {"inner", false, "old"},  // only direct children
      {"#comment", false, "old"}, {"#text", false, "old"},  // only elements are candidates
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    // The output starts as the Value element, marked "old", so a failed lookup that cleared or
    // replaced it would change the expected letter. The mark is written into the document, which
    // is rebuilt for the next test.
    PLXIDOMNode_var child = Child("Value");
    PLXIDOMElement_var(child)->SetAttribute("v", "old");
    EXPECT_EQ(QORUtXMLServices::GetChildNode(_root, row.tag, child), row.found);
    EXPECT_EQ(V(child), row.v);
  }
}

TEST_F(XMLElementAccessTest, ChildByAttributeMatchesTheValueIgnoringCase) {
  struct Row {
    const char* attribute;
    const char* value;
    bool found;
    const char* v;
  };
  // The tag has to match as well: the element "other" also has the name "yes" and is passed over.
  // "NO" skips items 1 and 2 and ends at 3.
  const Row rows[] = {
      {"name", "yes", true, "1"}, {"NAME", "yes", false, "-"},  // attribute names are exact
      {"name", "NO", true, "3"},  {"name", "maybe", false, "-"},
      {"name", "", false, "-"},   {"v", "4", true, "4"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.attribute) + "=" + row.value);
    PLXIDOMNode_var child;
    EXPECT_EQ(QORUtXMLServices::GetChildNode(_root, "item", row.attribute, row.value, child),
              row.found);
    EXPECT_EQ(V(child), row.v);
  }
}

TEST_F(XMLElementAccessTest, ChildNodesAppendsEveryMatchInDocumentOrder) {
  PLXListValPLXBaseUnknown_var children;
  // Items 1, 2 and 4 are named Yes, yes and YES; item 3 is named no, and the comment is not an
  // element.
  ASSERT_TRUE(QORUtXMLServices::GetChildNodes(_root, "Item", "name", "YES", children));
  ASSERT_EQ(children.Size(), 3);
  // The list counts from 1. Joining the three values checks the order of the matches along with
  // their identity.
  EXPECT_EQ(V(children[1]) + V(children[2]) + V(children[3]), "124");

  // A list that already held entries answers true even when nothing more matched.
  EXPECT_TRUE(QORUtXMLServices::GetChildNodes(_root, "Item", "name", "none", children));
  EXPECT_TRUE(QORUtXMLServices::GetChildNodes(PLXIDOMNode_var(), "Item", "name", "YES", children));
  EXPECT_EQ(children.Size(), 3);
  // The same two calls give false on an empty list. The result thus tells whether the list holds
  // anything, and a caller reusing a list has to compare sizes to learn of new matches.
  PLXListValPLXBaseUnknown_var empty;
  EXPECT_FALSE(QORUtXMLServices::GetChildNodes(_root, "Item", "name", "none", empty));
  EXPECT_FALSE(QORUtXMLServices::GetChildNodes(PLXIDOMNode_var(), "Item", "name", "YES", empty));
}

// A null parent is an ordinary "not found" for the node helpers, and the outputs keep their
// values. The attribute helpers differ: a null element there raises an error.
TEST_F(XMLElementAccessTest, NullNodesGiveFalse) {
  const PLXIDOMNode_var none;
  PLXIDOMNode_var child;
  PLXUnicodeString text("kept");
  EXPECT_FALSE(QORUtXMLServices::GetChildNode(none, "Item", child));
  EXPECT_FALSE(QORUtXMLServices::GetChildNode(none, "Item", "name", "yes", child));
  EXPECT_FALSE(QORUtXMLServices::GetChildNodeValue(none, "Value", text));
  EXPECT_FALSE(QORUtXMLServices::GetFirstChildElement(none, child));
  EXPECT_FALSE(QORUtXMLServices::GetNodeText(none, text));
  EXPECT_FALSE(child);
  EXPECT_EQ(text, "kept");
}

TEST_F(XMLElementAccessTest, ChildNodeValueNeedsATextFirstChild) {
  struct Row {
    const char* tag;
    bool found;
    const char* value;
  };
  // Nested does contain the text "after", but its first child is an element, so the text is not
  // looked for any further. The lower-case "value" finds Value.
  const Row rows[] = {
      {"value", true, "42"},    {"Flat", true, "only text"}, {"Nested", false, "kept"},
      {"Empty", false, "kept"}, {"missing", false, "kept"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    PLXUnicodeString value("kept");
    EXPECT_EQ(QORUtXMLServices::GetChildNodeValue(_root, row.tag, value), row.found);
    EXPECT_EQ(value, row.value);
  }
}

TEST_F(XMLElementAccessTest, NodeTextReadsATextChildOrTheNodeItself) {
  PLXIDOMNode_var textNode;
  ASSERT_EQ(Child("Flat")->GetFirstChild(textNode), S_OK);
  struct Row {
    const char* name;
    PLXIDOMNode_var node;
    bool read;
    const char* text;
  };
  // An element without children counts as read, with an empty text that overwrites "kept".
  // GetChildNodeValue answers false for the same element.
  const Row rows[] = {
      {"a text node", textNode, true, "only text"},
      {"an element starting with text", Child("Value"), true, "42"},
      {"an element starting with an element", Child("Nested"), false, "kept"},
      {"an element without children", Child("Empty"), true, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PLXUnicodeString text("kept");
    EXPECT_EQ(QORUtXMLServices::GetNodeText(row.node, text), row.read);
    EXPECT_EQ(text, row.text);
  }
}

TEST_F(XMLElementAccessTest, FirstChildElementSkipsOtherNodes) {
  PLXIDOMNode_var child;
  ASSERT_TRUE(QORUtXMLServices::GetFirstChildElement(_root, child));  // past the leading blank text
  EXPECT_EQ(V(child), "1");
  PLXIDOMNode_var second;
  // The attribute is needed to reach item 2, because the tag alone would give item 1.
  ASSERT_TRUE(QORUtXMLServices::GetChildNode(_root, "item", "v", "2", second));
  ASSERT_TRUE(QORUtXMLServices::GetFirstChildElement(second, child));  // past the text "text"
  PLXUnicodeString name;
  child->GetNodeName(name);
  EXPECT_EQ(name, "b");
  // Neither an element holding text alone nor an empty one has a child element to give.
  EXPECT_FALSE(QORUtXMLServices::GetFirstChildElement(Child("Flat"), child));
  EXPECT_FALSE(QORUtXMLServices::GetFirstChildElement(Child("Empty"), child));
  EXPECT_EQ(name, "b");
}

TEST_F(XMLElementAccessTest, OneElementMustBeTheOnlyOneOfItsTag) {
  struct Row {
    const char* tag;
    HRESULT result;
  };
  // Unlike the child lookups, this one is exact in case and covers the whole document, which is
  // why "inner" is found below an item. "Item" is unique as spelled, while "ITEM" fails because
  // two elements bear it and "value" because none does.
  const Row rows[] = {
      {"Value", S_OK},  {"inner", S_OK},     {"Item", S_OK},
      {"ITEM", E_FAIL}, {"missing", E_FAIL}, {"value", E_FAIL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    PLXIDOMElement_var element;
    EXPECT_EQ(QORUtXMLServices::GetOneDOMElement(_document, row.tag, element), row.result);
    // The handle is set exactly when the call succeeds, so a caller may test either.
    EXPECT_EQ(static_cast<bool>(element), row.result == S_OK);
    if (element) {
      PLXUnicodeString name;
      element->GetTagName(name);
      EXPECT_EQ(name, row.tag);
    }
  }
}

// ---- Attributes ----

constexpr const char kAttributes[] =
    "<a t=\"true\" f=\"false\" T=\"TRUE\" one=\"1\" two=\"2\" zero=\"0\" abc=\"abc\" num=\"12abc\" "
    "neg=\" -7\""
    " fl=\"2.5\" exp=\"1e3\" comma=\"2,5\" empty=\"\" dir1=\"0 0 2\" dir0=\"0 0 0\" unit=\"0 1 0\""
    " part=\"3\" nan=\"nan 0 0\" inf=\"0 inf 0\" huge=\"1e200 -1e200 0\" tiny=\"0 1e-200 0\" "
    "max=\"1.7e308 1.7e308 -1.7e308\""
    " pt=\"1.5 2\" pt3=\"1 -2 3.25\" ptbad=\"x 1 2\" s=\"text\"/>";

// The document handle is local to SetUp and gone when the test runs; the element handle alone
// keeps the attributes readable.
class XMLAttributeTest : public testing::Test {
 protected:
  void SetUp() override {
    PLXIDOMDocument_var document;
    ASSERT_TRUE(QORUtXMLServices::CreateXMLDocumentFromString(kAttributes, document));
    ASSERT_EQ(document->GetDocumentElement(_element), S_OK);
  }
  // The numeric locale belongs to the whole process, so the one set by the locale test has to be
  // undone here, even if that test stops early.
  void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }

  PLXIDOMElement_var _element;
};

TEST_F(XMLAttributeTest, AttributeIfExistsTreatsEmptyAsAbsent) {
  PLXUnicodeString value("kept");
  EXPECT_FALSE(QORUtXMLServices::GetAttributeIfExists(_element, "empty", value));
  EXPECT_FALSE(QORUtXMLServices::GetAttributeIfExists(_element, "missing", value));
  EXPECT_EQ(value, "kept");
  EXPECT_TRUE(QORUtXMLServices::GetAttributeIfExists(_element, "s", value));
  EXPECT_EQ(value, "text");

  EXPECT_EQ(QORUtXMLServices::GetStringFromNodeAttr(_element, "s", "d"), "text");
  // An attribute written as empty gives the default, so a caller cannot tell a deliberately empty
  // value from a missing one.
  EXPECT_EQ(QORUtXMLServices::GetStringFromNodeAttr(_element, "empty", "d"), "d");
  EXPECT_EQ(QORUtXMLServices::GetStringFromNodeAttr(_element, "missing", "d"), "d");
}

TEST_F(XMLAttributeTest, BoolReadsTrueFalseAndTheNumberOne) {
  struct Row {
    const char* name;
    bool whenDefaultFalse;
    bool whenDefaultTrue;
  };
  // The default applies to absent and empty attributes. A present text is true if it is exactly
  // "true" or reads as the number 1; "TRUE", "abc" and 2 are false even when the default is true.
  const Row rows[] = {
      {"t", true, true},     {"f", false, false},      {"one", true, true},
      {"two", false, false}, {"zero", false, false},   {"T", false, false},
      {"abc", false, false}, {"missing", false, true}, {"empty", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QORUtXMLServices::GetBoolFromNodeAttr(_element, row.name, false),
              row.whenDefaultFalse);
    EXPECT_EQ(QORUtXMLServices::GetBoolFromNodeAttr(_element, row.name, true), row.whenDefaultTrue);
  }
}

TEST_F(XMLAttributeTest, NumbersNeedOnlyALeadingNumber) {
  struct Row {
    const char* name;
    int integer;
    float real;
  };
  // Reading skips leading blanks and stops at the first character that does not fit: "12abc" gives
  // 12, and "2,5" gives 2. "1e3" is 1 as an integer, which stops at the e, but 1000 as a real
  // number. "abc" has no leading number and gives the default.
  const Row rows[] = {
      {"num", 12, 12.0f}, {"neg", -7, -7.0f}, {"fl", 2, 2.5f},       {"exp", 1, 1000.0f},
      {"comma", 2, 2.0f}, {"abc", 99, 9.5f},  {"missing", 99, 9.5f}, {"empty", 99, 9.5f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QORUtXMLServices::GetIntFromNodeAttr(_element, row.name, 99), row.integer);
    EXPECT_EQ(QORUtXMLServices::GetFloatFromNodeAttr(_element, row.name, 9.5f), row.real);
  }
}

TEST_F(XMLAttributeTest, NumbersReadWithAPointWhateverTheLocale) {
  // The locale is chosen for its decimal comma. setlocale returns null if the system does not have
  // it, and the checks below would then prove nothing.
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
      << "the locale de_DE.UTF-8 is missing";
  // Under this locale strtof would read "2.5" as 2 and "2,5" as 2.5; the expected values are those
  // of a decimal point.
  EXPECT_EQ(QORUtXMLServices::GetFloatFromNodeAttr(_element, "fl", 0.0f), 2.5f);
  EXPECT_EQ(QORUtXMLServices::GetFloatFromNodeAttr(_element, "comma", 0.0f), 2.0f);
  EXPECT_EQ(QORUtXMLServices::GetPointFromNodeAttr(_element, "pt3"),
            PLXMathPointf(1.0f, -2.0f, 3.25f));
  const PLXMathDirection direction =
      QORUtXMLServices::GetDirFromNodeAttr(_element, "dir1", PLXMathDirection());
  EXPECT_EQ(direction.GetZ(), 1.0);
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "de_DE.UTF-8");  // the user's locale is back
}

TEST_F(XMLAttributeTest, DirectionIsBroughtToUnitLength) {
  // Two equal components of a unit vector are the root of 1/2, and three are the root of 1/3.
  const double half = std::sqrt(0.5);
  const double third = 1 / std::sqrt(3.0);
  struct Row {
    const char* name;
    double x, y, z;
  };
  // The zero vector has no direction and becomes the X axis, and so does "abc", from which no
  // number is read. For "huge", "tiny" and "max" the squares leave the range of a double (1e200
  // squared is 1e400), so the length cannot be taken from the raw components. For "pt3" the
  // squared length is 1 + 4 + 10.5625 = 15.5625.
  const Row rows[] = {
      {"dir1", 0, 0, 1},
      {"dir0", 1, 0, 0},
      {"unit", 0, 1, 0},
      {"part", 1, 0, 0},
      {"abc", 1, 0, 0},
      {"huge", half, -half, 0},
      {"tiny", 0, 1, 0},
      {"max", third, third, -third},
      {"pt3", 1 / std::sqrt(15.5625), -2 / std::sqrt(15.5625), 3.25 / std::sqrt(15.5625)},
      // absent, or not a direction at all: the default
      {"missing", 0, -1, 0},
      {"empty", 0, -1, 0},
      {"nan", 0, -1, 0},
      {"inf", 0, -1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // No other row yields the default (0, -1, 0), so falling back to it cannot be confused with a
    // computed result.
    const PLXMathDirection direction =
        QORUtXMLServices::GetDirFromNodeAttr(_element, row.name, PLXMathDirection(0.0, -1.0, 0.0));
    EXPECT_NEAR(direction.GetX(), row.x, 1e-15);
    EXPECT_NEAR(direction.GetY(), row.y, 1e-15);
    EXPECT_NEAR(direction.GetZ(), row.z, 1e-15);
  }
}

TEST_F(XMLAttributeTest, PointsAndVectorsKeepZeroForNumbersNotRead) {
  struct Row {
    const char* name;
    float x, y, z;
  };
  // The scan ends at the first part that is not a number: "x 1 2" gives three zeros rather than 0
  // 1 2, and "12abc" sets x and stops. There is no default to pass, so a missing attribute looks
  // the same as "0 0 0".
  const Row rows[] = {
      {"pt", 1.5f, 2.0f, 0.0f}, {"pt3", 1.0f, -2.0f, 3.25f}, {"ptbad", 0, 0, 0},
      {"missing", 0, 0, 0},     {"empty", 0, 0, 0},          {"num", 12, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QORUtXMLServices::GetPointFromNodeAttr(_element, row.name),
              PLXMathPointf(row.x, row.y, row.z));
    EXPECT_EQ(QORUtXMLServices::GetVecFromNodeAttr(_element, row.name),
              PLXMathVectorf(row.x, row.y, row.z));
  }
}

TEST(XMLNumberRangeTest, NumbersOutsideTheirTypeReadAsUnreadable) {
  PLXIDOMDocument_var document;
  ASSERT_TRUE(QORUtXMLServices::CreateXMLDocumentFromString(
      "<a big=\"2147483648\" small=\"-2147483649\" huge=\"99999999999999999999\" one=\"4294967297\""
      " max=\"2147483647\" min=\"-2147483648\" fbig=\"1e39\" fmax=\"3.4e38\" finf=\"inf\""
      " pbig=\"1 1e39 2\" pok=\"1 2 3e38\"/>",
      document));
  PLXIDOMElement_var element;
  ASSERT_EQ(document->GetDocumentElement(element), S_OK);
  struct Row {
    const char* name;
    int integer;
  };
  // "big" and "small" lie one beyond each end of int and give the default; they are neither
  // clamped nor wrapped. The minimum is written as a subtraction because the literal 2147483648
  // does not fit an int before the minus is applied.
  const Row rows[] = {{"big", 99}, {"small", 99},       {"huge", 99},
                      {"one", 99}, {"max", 2147483647}, {"min", -2147483647 - 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QORUtXMLServices::GetIntFromNodeAttr(element, row.name, 99), row.integer);
  }
  // 4294967297 wraps to 1 in 32 bits; it is not the number 1.
  EXPECT_FALSE(QORUtXMLServices::GetBoolFromNodeAttr(element, "one", true));
  // 1e39 is above the largest float, about 3.403e38, and gives the default, while 3.4e38 still
  // fits. An infinity is returned when the text itself says "inf", not for a number that is too
  // large.
  EXPECT_EQ(QORUtXMLServices::GetFloatFromNodeAttr(element, "fbig", 9.5f), 9.5f);
  EXPECT_EQ(QORUtXMLServices::GetFloatFromNodeAttr(element, "fmax", 9.5f), 3.4e38f);
  EXPECT_TRUE(std::isinf(QORUtXMLServices::GetFloatFromNodeAttr(element, "finf", 9.5f)));
  // A number that does not fit ends the scan: it and the ones after it stay 0.
  EXPECT_EQ(QORUtXMLServices::GetPointFromNodeAttr(element, "pbig"), PLXMathPointf(1, 0, 0));
  EXPECT_EQ(QORUtXMLServices::GetVecFromNodeAttr(element, "pbig"), PLXMathVectorf(1, 0, 0));
  // The third number is large but within float range, so the scan runs to its end.
  EXPECT_EQ(QORUtXMLServices::GetPointFromNodeAttr(element, "pok"), PLXMathPointf(1, 2, 3e38f));
}

TEST_F(XMLAttributeTest, ANullElementRaisesTheNullHandleError) {
  const PLXIDOMElement_var none;
  PLXUnicodeString value;
  // The flag is needed because a call that raises nothing would otherwise pass unnoticed.
  bool raised = false;
  try {
    QORUtXMLServices::GetAttributeIfExists(none, "s", value);
  } catch (PLXError* error) {
    raised = true;
    // The error is thrown as a pointer, so whoever catches it has to release it.
    error->Release();
  }
  EXPECT_TRUE(raised);
}

}  // namespace
