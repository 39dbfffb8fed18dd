/*
 * Feeds XML to the SAX reader and checks the events, result codes and errors that come back. The
 * fixture makes a factory, gets a reader from it and attaches two recording handlers. Text goes
 * through an input source the factory makes, files go straight to the reader, and during the parse
 * the reader calls the handlers. The tests then compare what the handlers recorded, so handlers
 * must be attached before the parse and records cleared between parses that are judged separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PLXTestSupport.h"
#include "PLXUnicodeString.h"
#include "PLXXMLDOM.h"
#include "RecordingErrorHandler.h"

namespace {

// Writes every event it hears as one short line; can be told to refuse one event.
class RecordingContentHandler final : public PLXISAXContentHandler {
 public:
  HRESULT StartDocument() override { return Note("document"); }
  HRESULT EndDocument() override { return Note("/document"); }
  HRESULT StartElement(const PLXUnicodeString& iQName, PLXISAXAttributes& iAttributes) override {
    std::string line = "<" + iQName.ConvertToUTF8();
    // Starts at 0, so a failed length query writes the element without attributes.
    int length = 0;
    iAttributes.GetLength(length);
    for (int i = 0; i < length; ++i) {
      PLXUnicodeString name;
      PLXUnicodeString value;
      iAttributes.GetQName(i, name);
      iAttributes.GetValue(i, value);
      line += " " + name.ConvertToUTF8() + "=" + value.ConvertToUTF8();
    }
    return Note(line);
  }
  HRESULT EndElement(const PLXUnicodeString& iQName) override {
    return Note("</" + iQName.ConvertToUTF8());
  }
  HRESULT Characters(const PLXUnicodeString& iText) override {
    return Note("'" + iText.ConvertToUTF8() + "'");
  }
  HRESULT ProcessingInstruction(const PLXUnicodeString& iTarget,
                                const PLXUnicodeString& iData) override {
    return Note("?" + iTarget.ConvertToUTF8() + " " + iData.ConvertToUTF8());
  }

  std::vector<std::string> events;
  std::string refused;
  long count = 0;
  bool keep = true;

 private:
  // The event is counted and stored before it is compared, so a refused event is still the last
  // one recorded. The whole line must match: refusing "<e" does not refuse "<e a=1".
  HRESULT Note(const std::string& iEvent) {
    ++count;
    if (keep) events.push_back(iEvent);
    return iEvent == refused ? E_ABORT_FOR_TEST : S_OK;
  }
  // The cast turns the unsigned literal into a negative HRESULT, which is what marks a failure.
  static constexpr HRESULT E_ABORT_FOR_TEST = static_cast<HRESULT>(0x80004004u);
};

class PLXXMLSAXTest : public TemporaryFolderTest {
 protected:
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    ASSERT_EQ(CreatePLXIXMLSAX2Factory(_factory, CLSID_XML4C_SAX), S_OK);
    ASSERT_EQ(_factory->CreateXMLReader(_reader), S_OK);
    ASSERT_TRUE(_reader);
    // A new handler starts with one reference, its creator's. The reader's reference keeps it
    // alive after the Release below, so these raw pointers are good only while the reader holds
    // the handlers.
    _content = new RecordingContentHandler();
    _errors = new RecordingErrorHandler();
    _reader->SetContentHandler(PLXISAXContentHandler_var(_content));
    _reader->SetErrorHandler(PLXISAXErrorHandler_var(_errors));
    _content->Release();
    _errors->Release();
  }

  HRESULT ParseText(const std::string& iText) {
    PLXISAXInputSource_var source;
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
    EXPECT_EQ(_factory->CreateInputSourceFromText(PLXUnicodeString(iText.c_str()),
                                                  PLXUnicodeString("memory"), source),
              S_OK);
    return _reader->Parse(source);
  }

  PLXIXMLSAX2Factory_var _factory;
  PLXISAXXMLReader_var _reader;
  RecordingContentHandler* _content = nullptr;
  RecordingErrorHandler* _errors = nullptr;
};

TEST_F(PLXXMLSAXTest, ReportsTheDocumentInOrder) {
  ASSERT_EQ(ParseText("<?xml version='1.0'?><!-- c --><top a='1' b='&lt;'>t<e/><?pi data?>"
                      "<![CDATA[<x>]]><f><g/></f></top>"),
            S_OK);
  // The XML declaration and the comment give no event, an empty element gives a start and an end,
  // and a CDATA section arrives as plain characters. Entities are already resolved: b='&lt;' is
  // heard as b=<.
  const std::vector<std::string> expected = {"document", "<top a=1 b=<", "'t'",      "<e", "</e",
                                             "?pi data", "'<x>'",        "<f",       "<g", "</g",
                                             "</f",      "</top",        "/document"};
  EXPECT_EQ(_content->events, expected);
  EXPECT_EQ(_errors->fatal, 0);
}

TEST_F(PLXXMLSAXTest, AttributesAnswerByIndexAndByName) {
  class Probe final : public PLXISAXContentHandler {
   public:
    HRESULT StartDocument() override { return S_OK; }
    HRESULT EndDocument() override { return S_OK; }
    HRESULT StartElement(const PLXUnicodeString&, PLXISAXAttributes& iAttributes) override {
      PLXUnicodeString text("untouched");
      byName = iAttributes.GetValueByQName(PLXUnicodeString("k"), text) == S_OK && text == "v";
      // The first lookup wrote "v" into text, so it is reset to show that a miss leaves it alone.
      // S_FALSE is a success code, hence the exact comparison.
      text = PLXUnicodeString("untouched");
      missing = iAttributes.GetValueByQName(PLXUnicodeString("K"), text) == S_FALSE &&
                text == "untouched";
      // The element has one attribute, so 0 is the only valid index; 1 and -1 test both edges.
      outside = iAttributes.GetQName(1, text) == E_INVALIDARG &&
                iAttributes.GetValue(-1, text) == E_INVALIDARG && text == "untouched";
      return S_OK;
    }
    HRESULT EndElement(const PLXUnicodeString&) override { return S_OK; }
    HRESULT Characters(const PLXUnicodeString&) override { return S_OK; }
    HRESULT ProcessingInstruction(const PLXUnicodeString&, const PLXUnicodeString&) override {
      return S_OK;
    }
    bool byName = false;
    bool missing = false;
    bool outside = false;
  };
  auto* probe = new Probe();
  PLXISAXContentHandler_var handler(probe);
  probe->Release();
  // Replaces the fixture's content handler, so _content must not be used from here on.
  _reader->SetContentHandler(handler);
  ASSERT_EQ(ParseText("<r k='v'/>"), S_OK);
  EXPECT_TRUE(probe->byName);
  EXPECT_TRUE(probe->missing);
  EXPECT_TRUE(probe->outside);
}

TEST_F(PLXXMLSAXTest, BadDocumentsReportNothingButTheError) {
  const char* rows[] = {"", "<r>", "<r></s>", "<a/><b/>", "text only", "<r a='1' a='2'/>"};
  for (const char* row : rows) {
    SCOPED_TRACE(row);
    _content->events.clear();
    _errors->fatal = 0;
    EXPECT_EQ(ParseText(row), E_FAIL);
    // Not even "document" is heard, although "<r>" goes wrong only at its end: the fault has to be
    // found before the first event is sent.
    EXPECT_TRUE(_content->events.empty());
    EXPECT_EQ(_errors->fatal, 1);
    EXPECT_EQ(_errors->systemId, "memory");
  }
  EXPECT_EQ(_reader->Parse(PLXISAXInputSource_var()), E_INVALIDARG);
}

TEST_F(PLXXMLSAXTest, AHandlerRefusalStopsTheParse) {
  _content->refused = "<e";
  // Parse returns the handler's own code unchanged, and neither "</e" nor "/document" follows the
  // refusal.
  EXPECT_EQ(ParseText("<r><e/><f/></r>"), static_cast<HRESULT>(0x80004004u));
  const std::vector<std::string> expected = {"document", "<r", "<e"};
  EXPECT_EQ(_content->events, expected);
}

TEST_F(PLXXMLSAXTest, ParsesFilesAndSaysWhenOneCannotBeRead) {
  WriteAll(Path("doc.xml"), "<r>\n<s/></r>");
  EXPECT_EQ(_reader->ParseFile(PLXUnicodeString(BackslashPath("doc.xml").c_str())), S_OK);
  // The seven are document, <r, the line feed as text, <s, </s, </r and /document.
  EXPECT_EQ(_content->events.size(), 7u);
  EXPECT_EQ(_reader->ParseFile(PLXUnicodeString(Path("missing.xml").c_str())), E_FAIL);
  EXPECT_EQ(_errors->fatal, 1);
  WriteAll(Path("bad.xml"), "<r>\n<s></r>");
  EXPECT_EQ(_reader->ParseFile(PLXUnicodeString(Path("bad.xml").c_str())), E_FAIL);
  // The fault is placed at </r> on the second line, where <s> is still open.
  EXPECT_EQ(_errors->line, 2);
}

TEST_F(PLXXMLSAXTest, DeepNestingCostsNoStack) {
  constexpr int kDepth = 100000;
  std::string text;
  for (int i = 0; i < kDepth; ++i) text += "<d>";
  for (int i = 0; i < kDepth; ++i) text += "</d>";
  // Only the count is needed, so the 200002 event lines are not stored.
  _content->keep = false;
  ASSERT_EQ(ParseText(text), S_OK);
  // One start and one end for each of the 100000 elements, plus the two document events: 200002.
  EXPECT_EQ(_content->count, 2L * kDepth + 2);
}

TEST_F(PLXXMLSAXTest, WorksWithoutHandlersAndWithEitherFactory) {
  PLXIXMLSAX2Factory_var factory;
  ASSERT_EQ(CreatePLXIXMLSAX2Factory(factory, CLSID_XML4C5_SAX), S_OK);
  PLXISAXXMLReader_var reader;
  ASSERT_EQ(factory->CreateXMLReader(reader), S_OK);
  PLXISAXInputSource_var source;
  ASSERT_EQ(
      factory->CreateInputSourceFromText(PLXUnicodeString("<r/>"), PLXUnicodeString(), source),
      S_OK);
  EXPECT_EQ(reader->Parse(source), S_OK);
  // An input source can be read more than once.
  EXPECT_EQ(reader->Parse(source), S_OK);

  PLXIXMLSAX2Factory_var unknown;
  // A DOM class identifier is refused by the SAX factory function, and the output stays null.
  EXPECT_EQ(CreatePLXIXMLSAX2Factory(unknown, CLSID_XML4C_DOM), E_FAIL);
  EXPECT_FALSE(unknown);
}

}  // namespace
