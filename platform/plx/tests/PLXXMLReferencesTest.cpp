// Character and entity references: what a document may hold so that it loads, saves and loads
// again to the same tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "PLXXMLDOM.h"
#include "RecordingErrorHandler.h"

namespace {

class PLXXMLReferencesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CreatePLXIXMLDOMDocumentBuilder(_builder, CLSID_XML4C_DOM), S_OK);
  }

  HRESULT Parse(const std::string& iBytes, PLXIDOMDocument_var& oDocument,
                RecordingErrorHandler* iHandler = nullptr) {
    PLXISAXErrorHandler_var handler;
    if (iHandler) handler = static_cast<PLXBaseUnknown*>(iHandler);
    return _builder->ParseBuffer(iBytes.data(), iBytes.size(), PLXUnicodeString("mem.xml"),
                                 oDocument, _none, _none, PLXISAXEntityResolver_var(), handler);
  }

  std::string Write(const PLXIDOMDocument_var& iDocument, const char* iEncoding = "UTF-8") {
    PLXListValPLXUnicodeString names;
    PLXListValPLXUnicodeString values;
    names.Append(PLXUnicodeString("PLXEncoding"));
    values.Append(PLXUnicodeString(iEncoding));
    std::string bytes;
    EXPECT_EQ(_builder->WriteToBuffer(iDocument, bytes, names, values), S_OK);
    return bytes;
  }

  static std::string Text(const PLXIDOMDocument_var& iDocument) {
    PLXIDOMElement_var root;
    iDocument->GetDocumentElement(root);
    PLXIDOMNode_var child;
    root->GetFirstChild(child);
    PLXUnicodeString text;
    if (child) child->GetNodeValue(text);
    return text.ConvertToUTF8();
  }

  static std::string Value(const PLXIDOMDocument_var& iDocument, const char* iName) {
    PLXIDOMElement_var root;
    iDocument->GetDocumentElement(root);
    PLXUnicodeString value;
    root->GetAttribute(PLXUnicodeString(iName), value);
    return value.ConvertToUTF8();
  }

  PLXIXMLDOMDocumentBuilder_var _builder;
  const PLXListValPLXUnicodeString _none;
};

TEST_F(PLXXMLReferencesTest, ReferencesToNoCharacterOrUndeclaredEntitiesAreRefused) {
  struct Row {
    const char* text;
    int line;
  };
  const Row rows[] = {
      {"<a>&#0;</a>", 1},
      {"<a>x&#x0;y</a>", 1},
      {"<a>&#xD800;</a>", 1},          // a surrogate
      {"<a b='&#57343;'/>", 1},        // U+DFFF, in an attribute
      {"<a>&#x110000;</a>", 1},        // past U+10FFFF
      {"<a>&#4294967361;</a>", 1},     // 2^32 + 65: would wrap to "A"
      {"<a>&#x100000041;</a>", 1},     // the same in hexadecimal
      {"<a>&#xFFFE;&#xFFFF;</a>", 1},  // not characters
      {"<a>&#;</a>", 1},               // no digits
      {"<a>&#x;</a>", 1},
      {"<a>&#X41;</a>", 1},  // only a small x says hexadecimal
      {"<a>&#12a;</a>", 1},
      {"<a>&#65</a>", 1},    // no ";"
      {"<a>&nbsp;</a>", 1},  // an entity no document here declares
      {"<a b='&foo;'/>", 1},
      {"<a>&LT;</a>", 1},  // names are case-sensitive
      {"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", 1},
      {"<a>\n<b/>\n\n&#0;</a>", 4},
      // Not references, but the same kind of fault: a declaration inside an element, which
      // would cut a text in two that reads back as one.
      {"<a>x<?xml version=\"1.0\"?>y</a>", 1},
      // Comments that pugixml would write back changed.
      {"<a><!-- a -- b --></a>", 1},
      {"<!-- a ---><a/>", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    auto* handler = new RecordingErrorHandler();
    PLXISAXErrorHandler_var hold(handler);
    handler->Release();
    PLXIDOMDocument_var document;
    EXPECT_EQ(Parse(row.text, document, handler), E_FAIL);
    EXPECT_FALSE(document);
    ASSERT_EQ(handler->messages.size(), 1u);
    EXPECT_EQ(handler->line, row.line);
  }
  // A document in UTF-16 is checked as well.
  const std::string utf16("\xFF\xFE<\0a\0>\0&\0#\0\x30\0;\0<\0/\0a\0>\0", 24);
  PLXIDOMDocument_var document;
  EXPECT_EQ(Parse(utf16, document), E_FAIL);
}

// The checks look at the bytes first, to leave out what they need not do: markup that could
// mislead that look must not let a repeated attribute or a refused reference through.
TEST_F(PLXXMLReferencesTest, RepeatedAttributesAndReferencesAreFoundBehindAnyMarkup) {
  std::string many = "<a";
  for (int i = 0; i < 33; ++i) many += " n" + std::to_string(i) + "='v'";
  const std::string refused[] = {
      "<a x='>' b='1' b='2'/>",
      "<a x=\"<!--\" b='1' b='2'/><!-- -->",
      "<a x='\"' b=\"1\" b=\"2\"/>",
      "<a b='1'\n\tc='2'\r\n b = '3'/>",
      "<?xml version=\"?><!--\"?><a b='1' b='2'/><!-- -->",
      "<?xml version='1.0'?><?pi <a?><a><b c='1' c='2'/></a>",
      "<!DOCTYPE a><a b='1' b='2'/>",
      "<a><![CDATA[x]]><b c='' c=''/></a>",
      many + " n32='again'/>",
      "<a x='>' y='&#0;'/>",
      "<a><![CDATA[&#0;]]>&#0;</a>",
      "<!DOCTYPE a><a>&#0;</a>",
  };
  for (const std::string& text : refused) {
    SCOPED_TRACE(text);
    PLXIDOMDocument_var document;
    EXPECT_EQ(Parse(text, document), E_FAIL);
  }
  const std::string accepted[] = {
      "<a><![CDATA[<b c='1' c='2'/>&#0;]]></a>",
      "<a><!-- <b c='1' c='2'/> &#0; --></a>",
      "<a><?pi <b c='1' c='2'/> &#0;?></a>",
      "<a b='1' B='2' b.c='3' b-c='4' bc='5'/>",
      "<a b='1'><a b='2'/></a>",
      many + " n33='v'/>",
  };
  for (const std::string& text : accepted) {
    SCOPED_TRACE(text);
    PLXIDOMDocument_var document;
    EXPECT_EQ(Parse(text, document), S_OK);
  }
}

TEST_F(PLXXMLReferencesTest, PredefinedEntitiesCharacterReferencesAndLiteralTextAreKept) {
  const std::string text =
      "<?xml version='1.0'?><!-- c --><?xml version='1.0'?>"
      "<!DOCTYPE a [<!ENTITY e \"&#0;\"><!-- &#0; -->]>"
      "<a b='&#x41;&#1;&lt;'>&lt;&gt;&amp;&apos;&quot;&#65;&#x10FFFF;&#9; a &amp b &name"
      "<!-- &#0; &foo; --><![CDATA[&#0;&foo;]]><?pi &#0; &foo;?></a>";
  PLXIDOMDocument_var document;
  ASSERT_EQ(Parse(text, document), S_OK);
  EXPECT_EQ(Text(document), "<>&'\"A\xF4\x8F\xBF\xBF\t a &amp b &name");
  EXPECT_EQ(Value(document, "b"), "A\x01<");
  // What was read is written so that it reads back the same.
  PLXIDOMDocument_var again;
  ASSERT_EQ(Parse(Write(document), again), S_OK);
  EXPECT_EQ(Write(again), Write(document));
}

TEST_F(PLXXMLReferencesTest, CarriageReturnsInTextsReadBackInEveryEncoding) {
  PLXIDOMDocument_var document;
  ASSERT_EQ(Parse("<a b='x&#13;y'>1&#13;2&#xD;&#10;3<!--c-->4&#13;</a>", document), S_OK);
  ASSERT_EQ(Text(document), "1\r2\r\n3");
  for (const char* encoding : {"UTF-8", "UTF-16", "UTF-16BE", "UTF-32", "UTF-32BE"}) {
    SCOPED_TRACE(encoding);
    const std::string written = Write(document, encoding);
    PLXIDOMDocument_var again;
    ASSERT_EQ(Parse(written, again), S_OK);
    EXPECT_EQ(Text(again), "1\r2\r\n3");
    EXPECT_EQ(Value(again, "b"), "x\ry");
    EXPECT_EQ(Write(again, encoding), written);
  }
  EXPECT_NE(Write(document).find("1&#13;2&#13;\n3<!--c-->4&#13;</a>"), std::string::npos)
      << Write(document);
}

}  // namespace
