// The checks that make a parsed document well-formed, with the message each fault gives: UTF-8
// in the raw bytes, wherever a fault stands among them, and repeated attributes, comments and
// names in the parsed tree, wherever they stand in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "PLXXMLDOM.h"
#include "RecordingErrorHandler.h"

namespace {

class PLXXMLWellFormednessTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CreatePLXIXMLDOMDocumentBuilder(_builder, CLSID_XML4C_DOM), S_OK);
  }

  // The message of the one fatal error the parse of iBytes reports, or "" when it loads.
  std::string Fault(const std::string& iBytes) {
    auto* handler = new RecordingErrorHandler();
    PLXISAXErrorHandler_var hold(handler);
    handler->Release();
    PLXIDOMDocument_var document;
    const HRESULT result =
        _builder->ParseBuffer(iBytes.data(), iBytes.size(), PLXUnicodeString("mem.xml"), document,
                              _none, _none, PLXISAXEntityResolver_var(), hold);
    EXPECT_EQ(SUCCEEDED(result), static_cast<bool>(document));
    if (SUCCEEDED(result)) {
      EXPECT_TRUE(handler->messages.empty());
      return "";
    }
    EXPECT_EQ(handler->messages.size(), 1u);
    return handler->messages.empty() ? "?" : handler->messages[0];
  }

  // The text of the document element of iBytes, which must load.
  std::string Text(const std::string& iBytes) {
    PLXIDOMDocument_var document;
    EXPECT_EQ(
        _builder->ParseBuffer(iBytes.data(), iBytes.size(), PLXUnicodeString("mem.xml"), document,
                              _none, _none, PLXISAXEntityResolver_var(), PLXISAXErrorHandler_var()),
        S_OK);
    if (!document) return "";
    PLXIDOMElement_var root;
    document->GetDocumentElement(root);
    PLXIDOMNode_var child;
    root->GetFirstChild(child);
    PLXUnicodeString text;
    if (child) child->GetNodeValue(text);
    return text.ConvertToUTF8();
  }

  // iText in UTF-32, little-endian, after a byte-order mark; any value goes, character or not.
  static std::string UTF32(const std::u32string& iText) {
    std::string bytes("\xFF\xFE\0\0", 4);
    for (char32_t code : iText) {
      for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((code >> shift) & 0xFF);
    }
    return bytes;
  }

  PLXIXMLDOMDocumentBuilder_var _builder;
  const PLXListValPLXUnicodeString _none;
};

constexpr const char* kEncoding = "Invalid character encoding";
constexpr const char* kDuplicate = "Duplicate attribute";
constexpr const char* kComment = "Comment holding \"--\"";

// The raw bytes are looked at many at a time: a fault, or a character that is well-formed,
// must be told right at every place in a block and next to the markup the same pass looks for.
TEST_F(PLXXMLWellFormednessTest, UTF8IsCheckedWhereverItStandsInTheBytes) {
  const char* const bad[] = {
      "\xBC",              // a continuation byte alone
      "\xC3",              // a lead byte without its continuation
      "\xE2\x82",          // one continuation short
      "\xC3\xA9\xA9",      // one continuation too many
      "\xC0\xAF",          // an overlong form
      "\xED\xA0\x80",      // an encoded surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xFF",
  };
  const char* const good[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                              "\xC3\xA9\xE2\x82\xAC"};
  for (std::size_t pad = 0; pad < 70; ++pad) {
    const std::string before = "<a>" + std::string(pad, 'x');
    for (const char* sequence : bad) {
      SCOPED_TRACE(testing::Message() << "pad " << pad << ", " << sequence);
      EXPECT_EQ(Fault(before + sequence + "</a>"), kEncoding);
      EXPECT_EQ(Fault(before + "&amp;" + sequence + "!</a>"), kEncoding);
      // A fault in a comment that ends the bytes, after a refused reference.
      EXPECT_EQ(Fault("<a>&#0;</a><!--" + std::string(pad, '.') + sequence + "-->"), kEncoding);
    }
    for (const char* sequence : good) {
      SCOPED_TRACE(testing::Message() << "pad " << pad << ", " << sequence);
      EXPECT_EQ(Text(before + sequence + "&amp;" + sequence + "</a>"),
                std::string(pad, 'x') + sequence + "&" + sequence);
      EXPECT_EQ(Fault("<a>&#0;<!---->" + std::string(pad, ' ') + sequence + "</a>"),
                "Invalid character reference");
    }
  }
}

TEST_F(PLXXMLWellFormednessTest, RepeatedAttributesAreFoundOnEveryElement) {
  auto attributes = [](int iCount) {
    std::string text;
    for (int i = 0; i < iCount; ++i) text += " n" + std::to_string(i) + "='v'";
    return text;
  };
  struct Row {
    std::string text;
    const char* fault;
  };
  const Row rows[] = {
      {"<a ab='1' ac='2' a='3' abc='4'/>", ""},
      {"<a ab='1' ac='2' a='3' ac='4'/>", kDuplicate},
      {"<a abc='1' ab='2' abc='3'/>", kDuplicate},
      {"<a b='1'/>", ""},
      // Under a deep subtree, on the next sibling of an ancestor, on the last element.
      {"<a><b><c><d x='1' y='2'/></c></b><e x='1' x='2'/></a>", kDuplicate},
      {"<a><b><c><d/>t</c></b>u<e x='1' y='2'/><f><g z='' z=''/></f></a>", kDuplicate},
      {"<a x='1' y='1'><b x='1'/><c y='1' x='1'/>text<!--c--><?p q?></a>", ""},
      // The pairwise comparison up to 32 attributes, a hash set beyond.
      {"<a" + attributes(31) + " n30='w'/>", kDuplicate},
      {"<a" + attributes(32) + "/>", ""},
      {"<a" + attributes(32) + " n31='w'/>", kDuplicate},
      {"<a" + attributes(100) + " n99='w'/>", kDuplicate},
      {"<a><b" + attributes(100) + "/><c" + attributes(40) + " n0='w'/></a>", kDuplicate},
      // The first fault in document order gives the message.
      {"<a><!-- a -- b --><b x='1' x='2'/></a>", kComment},
      {"<a><b x='1' x='2'/><!-- a -- b --></a>", kDuplicate},
      {"<a><b x='1'/><!-- a -->b<!-- c ---></a>", kComment},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text.substr(0, 120));
    EXPECT_EQ(Fault(row.text), row.fault);
  }
}

// A document read from UTF-32 is checked node by node for values its conversion to UTF-8
// cannot carry (a surrogate, a number past U+10FFFF), beside the checks every document has.
TEST_F(PLXXMLWellFormednessTest, DocumentsInUTF32AreCheckedNodeByNode) {
  struct Row {
    std::u32string text;
    const char* fault;
  };
  const Row rows[] = {
      {U"<a b='1' c='\u00E9'><d e='\U0001F600'>\u20AC</d></a>", ""},
      {U"<a b='1' c='2' b='3'/>", kDuplicate},
      {U"<a><b/><c><!-- x -- y --></c></a>", kComment},
      {U"<a><b/><c x='1'>\xD800</c></a>", kEncoding},
      {U"<a><b/><c x='\xDC00'/></a>", kEncoding},
      {U"<a><b/><c x\x110000='1'/></a>", kEncoding},
      {U"<a><b/><c\xDBFF/></a>", kEncoding},
      {U"<a><b/><!--\xD800--></a>", kEncoding},
      // The first fault in document order gives the message.
      {U"<a><b x='1' x='\xD800'/><c y='' y=''/></a>", kEncoding},
      {U"<a><b x='1' x='2'/><c y='\xD800'/></a>", kDuplicate},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&row - rows));
    EXPECT_EQ(Fault(UTF32(row.text)), row.fault);
  }
}

}  // namespace
