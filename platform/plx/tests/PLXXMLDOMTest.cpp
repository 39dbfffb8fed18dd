/*
 * Exercises the DOM builder from end to end: text, files and input sources are parsed into
 * documents, the trees are read and edited through handles to their nodes, and the result is
 * written back to bytes or a file for comparison. The fixture gives each test its own builder and
 * temporary folder, and its helpers wrap the usual parse, create, read and write calls. Calls
 * answer with an HRESULT and deliver their results through output parameters. A failed parse, edit
 * or write is expected to leave the document or file as it was.
 */
#include "PLXXMLDOM.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PLXListValPLXUnicodeString.h"
#include "PLXTestSupport.h"
#include "PLXUnicodeString.h"
#include "RecordingErrorHandler.h"

namespace {

// Used for the option names and their values, which travel as two parallel lists: the first name
// belongs to the first value, and so on.
PLXListValPLXUnicodeString List(std::initializer_list<const char*> iTexts) {
  PLXListValPLXUnicodeString list;
  for (const char* text : iTexts) list.Append(PLXUnicodeString(text));
  return list;
}

// Fixture with a temporary folder from its base class and a builder of its own for each test. The
// helpers use EXPECT and not ASSERT where they return a value, because ASSERT can only be used in
// functions that return void. A failure inside them is recorded and the test goes on.
class PLXXMLDOMTest : public TemporaryFolderTest {
 protected:
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    // A fatal failure during SetUp keeps the test body from running, so tests can use _builder
    // without checking it.
    ASSERT_EQ(CreatePLXIXMLDOMDocumentBuilder(_builder, CLSID_XML4C_DOM), S_OK);
    ASSERT_TRUE(_builder);
  }

  // Parses iText, expecting success.
  PLXIDOMDocument_var ParseText(const std::string& iText) {
    PLXIDOMDocument_var document;
    // The message shows only the first 200 characters, as some tests parse texts of several
    // megabytes.
    EXPECT_EQ(
        _builder->ParseBuffer(iText.data(), iText.size(), PLXUnicodeString("text"), document, _none,
                              _none, PLXISAXEntityResolver_var(), PLXISAXErrorHandler_var()),
        S_OK)
        << iText.substr(0, 200);
    return document;
  }

  // Makes a document that holds just a root element called iRoot, with an empty namespace and no
  // document type.
  PLXIDOMDocument_var NewDocument(const char* iRoot) {
    PLXIDOMImplementation_var implementation;
    EXPECT_EQ(_builder->GetDOMImplementation(implementation), S_OK);
    PLXIDOMDocument_var document;
    EXPECT_EQ(implementation->CreateDocument(PLXUnicodeString(), PLXUnicodeString(iRoot),
                                             PLXIDOMDocumentType_var(), document),
              S_OK);
    return document;
  }

  // Gives an empty handle, still with S_OK, when the document has no root, as after the root has
  // been removed.
  static PLXIDOMElement_var Root(const PLXIDOMDocument_var& iDocument) {
    PLXIDOMElement_var root;
    EXPECT_EQ(iDocument->GetDocumentElement(root), S_OK);
    return root;
  }

  // A missing attribute reads as an empty string, just like one that is present but empty. Tests
  // that must tell the two apart ask HasAttribute or GetAttributeNode.
  static std::string Attribute(const PLXIDOMElement_var& iElement, const char* iName) {
    PLXUnicodeString value;
    EXPECT_EQ(iElement->GetAttribute(PLXUnicodeString(iName), value), S_OK);
    return value.ConvertToUTF8();
  }

  static std::string NameOf(const PLXIDOMNode_var& iNode) {
    PLXUnicodeString name;
    EXPECT_EQ(iNode->GetNodeName(name), S_OK);
    return name.ConvertToUTF8();
  }

  // Every element in document order, with its "Name" and "Value" attributes.
  static std::string Summary(const PLXIDOMDocument_var& iDocument) {
    PLXIDOMNodeList_var all;
    EXPECT_EQ(iDocument->GetElementsByTagName(PLXUnicodeString("*"), all), S_OK);
    int length = 0;
    all->GetLength(length);
    std::string summary;
    // Each element adds its name and two attributes, so the first variable gives
    // "QORUtDebugVariable(Alpha Mode=true)" and the root, which has neither attribute, gives
    // "QORUtDebugVariables(=)". Two documents with the same string have the same elements in the
    // same order, whatever their layout.
    for (int i = 0; i < length; ++i) {
      PLXIDOMNode_var node;
      all->Item(i, node);
      PLXIDOMElement_var element(node);
      summary +=
          NameOf(node) + "(" + Attribute(element, "Name") + "=" + Attribute(element, "Value") + ")";
    }
    return summary;
  }

  // Writes with the given options, where iNames and iValues must have the same length, and returns
  // the raw bytes. In UTF-16 or UTF-32 they contain zeros, so callers must not treat them as a C
  // string.
  std::string WriteText(const PLXIDOMDocument_var& iDocument,
                        const PLXListValPLXUnicodeString& iNames,
                        const PLXListValPLXUnicodeString& iValues) {
    std::string bytes;
    EXPECT_EQ(_builder->WriteToBuffer(iDocument, bytes, iNames, iValues), S_OK);
    return bytes;
  }

  // Can be cleared by a test to show that documents outlive the builder that made them.
  PLXIXMLDOMDocumentBuilder_var _builder;
  // Stands for "no options", as names and as values.
  const PLXListValPLXUnicodeString _none;
};

// Builds the document the debug variable file holds: a root and one element per variable with
// five attributes, set in a fixed order.
PLXIDOMDocument_var BuildVariables(PLXIXMLDOMDocumentBuilder_var& ioBuilder) {
  PLXIDOMImplementation_var implementation;
  ioBuilder->GetDOMImplementation(implementation);
  PLXIDOMDocument_var document;
  implementation->CreateDocument(PLXUnicodeString(""), PLXUnicodeString("QORUtDebugVariables"),
                                 PLXIDOMDocumentType_var(), document);
  PLXIDOMElement_var root;
  document->GetDocumentElement(root);
  // The columns follow the order of names below. The second row holds the characters that need
  // escaping in an attribute and UTF-8 sequences of two, three and four bytes.
  const char* rows[][5] = {
      {"Alpha Mode", "true", "false", "QORUtilities\\QORUtDebugging.m\\src\\QORUtAlpha", "8"},
      {"Quote \"&<>'", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "false", "a.cpp", "12"},
  };
  // Attributes are written in the order they are set, so the exact file text expected below
  // depends on this order.
  const char* names[] = {"Name", "Value", "IsDefault", "File", "Line"};
  for (const auto& row : rows) {
    PLXIDOMElement_var element;
    document->CreateElement(PLXUnicodeString("QORUtDebugVariable"), element);
    for (int i = 0; i < 5; ++i) {
      element->SetAttribute(PLXUnicodeString(names[i]), PLXUnicodeString(row[i]));
    }
    PLXIDOMNode_var appended;
    root->AppendChild(element, appended);
  }
  return document;
}

TEST_F(PLXXMLDOMTest, DebugVariableDocumentRoundTripsWithBothOutputOptions) {
  PLXIDOMDocument_var document = BuildVariables(_builder);
  ASSERT_TRUE(document);
  // The builder gets the path from BackslashPath while ReadAll opens the one from Path, so both
  // spellings must reach the same file.
  const std::string path = BackslashPath("QORUtDebugVariables.xml");
  ASSERT_EQ(_builder->Write(document, PLXUnicodeString(path.c_str()),
                            List({"PLXIndentation", "PLXEncoding"}), List({"2", "UTF-8"})),
            S_OK);
  // Inside double quotes only ", & and < are escaped here; > and ' stay as they are. With
  // indentation on, an empty element ends in a space and "/>", while the layout without
  // indentation leaves that space out.
  EXPECT_EQ(ReadAll(Path("QORUtDebugVariables.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<QORUtDebugVariables>\n"
            "  <QORUtDebugVariable Name=\"Alpha Mode\" Value=\"true\" IsDefault=\"false\" "
            "File=\"QORUtilities\\QORUtDebugging.m\\src\\QORUtAlpha\" Line=\"8\" />\n"
            "  <QORUtDebugVariable Name=\"Quote &quot;&amp;&lt;>'\" "
            "Value=\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\" IsDefault=\"false\" "
            "File=\"a.cpp\" Line=\"12\" />\n"
            "</QORUtDebugVariables>\n");

  PLXIDOMDocument_var read;
  ASSERT_EQ(_builder->Parse(PLXUnicodeString(path.c_str()), read, _none, _none,
                            PLXISAXEntityResolver_var(), PLXISAXErrorHandler_var()),
            S_OK);
  PLXIDOMNodeList_var elements;
  ASSERT_EQ(read->GetElementsByTagName(PLXUnicodeString("QORUtDebugVariable"), elements), S_OK);
  int length = 0;
  ASSERT_EQ(elements->GetLength(length), S_OK);
  ASSERT_EQ(length, 2);
  PLXIDOMNode_var second;
  ASSERT_EQ(elements->Item(1, second), S_OK);
  PLXIDOMElement_var element(second);
  ASSERT_TRUE(element);
  // Reading back has to undo the escaping exactly, or each save and load would change the values.
  EXPECT_EQ(Attribute(element, "Name"), "Quote \"&<>'");
  EXPECT_EQ(Attribute(element, "Value"), "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
  EXPECT_EQ(Attribute(element, "Missing"), "");
}

TEST_F(PLXXMLDOMTest, OutputOptionsChooseLayoutAndEncoding) {
  PLXIDOMDocument_var document = BuildVariables(_builder);
  struct Row {
    const char* indentation;
    const char* encoding;
    // A std::string with an explicit count, because the UTF-16 and UTF-32 rows contain zero bytes.
    std::string start;
  };
  // Leaving indentation out is not the same as setting it to 0: without it everything is on one
  // line, while 0 still breaks the line after each tag but adds no spaces. "UTF-16" starts with
  // the byte-order mark FF FE and continues with the low byte first. "UTF-16BE" and "UTF-32LE"
  // name their byte order and get no mark.
  const Row rows[] = {
      {nullptr, nullptr, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QORUtDebugVariables><QOR"},
      {"0", "utf-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QORUtDebugVariables>\n<QOR"},
      {"4", nullptr, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QORUtDebugVariables>\n    <"},
      {"2", "UTF-16", std::string("\xFF\xFE<\0?\0x\0", 8)},
      {"2", "UTF-16BE", std::string("\0<\0?\0x", 6)},
      {"2", "UTF-32LE", std::string("<\0\0\0?\0\0\0", 8)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.indentation ? row.indentation : "-") + " " +
                 (row.encoding ? row.encoding : "-"));
    PLXListValPLXUnicodeString names;
    PLXListValPLXUnicodeString values;
    // A null column leaves the option out of both lists, so names and values stay the same length.
    if (row.indentation) {
      names.Append(PLXUnicodeString("PLXIndentation"));
      values.Append(PLXUnicodeString(row.indentation));
    }
    if (row.encoding) {
      names.Append(PLXUnicodeString("PLXEncoding"));
      values.Append(PLXUnicodeString(row.encoding));
    }
    const std::string bytes = WriteText(document, names, values);
    EXPECT_EQ(bytes.substr(0, row.start.size()), row.start);
    // Whatever the layout and encoding, the text reads back to the same elements.
    PLXIDOMDocument_var read = ParseText(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(Summary(read), Summary(document));
  }
}

TEST_F(PLXXMLDOMTest, BadOptionsAreRefusedAndLeaveTheFileAsItWas) {
  PLXIDOMDocument_var document = BuildVariables(_builder);
  // Known content, so that a write that emptied or replaced the file before checking its options
  // would be noticed.
  WriteAll(Path("kept.xml"), "old");
  const PLXUnicodeString path(Path("kept.xml").c_str());
  struct Row {
    PLXListValPLXUnicodeString names;
    PLXListValPLXUnicodeString values;
    HRESULT expected;
  };
  // The indentation must be a whole number within range, and the encoding one that the writer
  // offers. The last row has two names but a single value, which is refused too, as the second
  // name would have no partner.
  const Row rows[] = {
      {List({"PLXIndentation"}), List({"two"}), E_INVALIDARG},
      {List({"PLXIndentation"}), List({"17"}), E_INVALIDARG},
      {List({"PLXIndentation"}), List({"-1"}), E_INVALIDARG},
      {List({"PLXEncoding"}), List({"ISO-8859-1"}), E_INVALIDARG},
      {List({"PLXIndentation", "PLXEncoding"}), List({"2"}), E_INVALIDARG},
  };
  for (const Row& row : rows) {
    // The list is read from index 1, so a one-entry list has its value there.
    SCOPED_TRACE(row.values.Size() ? row.values[1].ConvertToUTF8() : "");
    EXPECT_EQ(_builder->Write(document, path, row.names, row.values), row.expected);
    EXPECT_EQ(ReadAll(Path("kept.xml")), "old");
  }
  // An empty document handle is an argument error like a bad option, not a failed write.
  EXPECT_EQ(_builder->Write(PLXIDOMDocument_var(), path, _none, _none), E_INVALIDARG);
  // An unknown option is not one of the writer's: it is ignored.
  EXPECT_EQ(_builder->Write(document, path, List({"PLXSomethingElse"}), List({"x"})), S_OK);
}

TEST_F(PLXXMLDOMTest, WritesThatCannotHappenLeaveEverythingInPlace) {
  PLXIDOMDocument_var document = BuildVariables(_builder);
  std::filesystem::create_directory(Path("folder"));
  // A file in a folder that does not exist, a target that is itself a folder, and an empty name.
  // The arguments are well formed, so the answer is E_FAIL and not E_INVALIDARG.
  const std::string targets[] = {Path("missing/x.xml"), Path("folder"), ""};
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    EXPECT_EQ(_builder->Write(document, PLXUnicodeString(target.c_str()), _none, _none), E_FAIL);
  }
  EXPECT_TRUE(std::filesystem::is_directory(Path("folder")));
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_folder),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(PLXXMLDOMTest, BadXMLFailsReportsAndLeavesTheOutputUntouched) {
  struct Row {
    const char* text;
    int line;
  };
  // Many attributes, the last one repeating the first.
  std::string many = "<a";
  // Names n0 to n39 are all different, so only the repeated n0 after them is wrong. A check for
  // duplicates has to work over a long list as well as over the short one in the row above it.
  for (int i = 0; i < 40; ++i) many += " n" + std::to_string(i) + "='v'";
  many += " n0='again'/>";
  const Row rows[] = {
      {"", 1},
      {"not xml at all", 1},
      {"<a>", 1},
      {"<a>\n<b></a>", 2},
      {"<a></b>", 1},
      {"<a/><b/>", 1},
      {"<a x='1 />", 1},
      {"<!-- only a comment -->", 1},
      {"<a>\xBC</a>", 1},            // a byte that is no UTF-8
      {"<a b='\xED\xA0\x80'/>", 1},  // an encoded surrogate
      {"<a b='1' c='' b='2'/>", 1},
      {many.c_str(), 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // The output handle starts on a real document, so a failed parse that cleared or replaced it
    // would be seen.
    PLXIDOMDocument_var previous = NewDocument("previous");
    PLXIDOMDocument_var document = previous;
    // The raw pointer stays in use to read what was recorded. The handle takes a reference of its
    // own, and Release then gives up the one that came with new. From there on handlerHandle keeps
    // the handler alive, so it must outlast every use of the pointer.
    auto* handler = new RecordingErrorHandler();
    PLXISAXErrorHandler_var handlerHandle(handler);
    handler->Release();
    const std::string text = row.text;
    EXPECT_EQ(_builder->ParseBuffer(text.data(), text.size(), PLXUnicodeString("mem.xml"), document,
                                    _none, _none, PLXISAXEntityResolver_var(), handlerHandle),
              E_FAIL);
    EXPECT_EQ(document, previous);
    // One report for each failed parse, carrying the name that was passed in as the source of the
    // text.
    ASSERT_EQ(handler->messages.size(), 1u);
    EXPECT_FALSE(handler->messages[0].empty());
    EXPECT_EQ(handler->systemId, "mem.xml");
    EXPECT_EQ(handler->line, row.line);
  }
  PLXIDOMDocument_var document;
  // A file that cannot be opened fails like bad text, and the handle that was empty before stays
  // empty.
  EXPECT_EQ(_builder->Parse(PLXUnicodeString(Path("missing.xml").c_str()), document, _none, _none,
                            PLXISAXEntityResolver_var(), PLXISAXErrorHandler_var()),
            E_FAIL);
  EXPECT_FALSE(document);
}

TEST_F(PLXXMLDOMTest, ParseOptionsAreCheckedAndValidationIsNotOffered) {
  PLXIDOMDocument_var document;
  const std::string text = "<a/>";
  // Runs the same valid text each time, so the outcome depends on the options alone.
  auto parse = [&](const PLXListValPLXUnicodeString& iNames,
                   const PLXListValPLXUnicodeString& iValues) {
    return _builder->ParseBuffer(text.data(), text.size(), PLXUnicodeString(), document, iNames,
                                 iValues, PLXISAXEntityResolver_var(), PLXISAXErrorHandler_var());
  };
  // Option values are read without regard to case, and switching validation off is accepted.
  EXPECT_EQ(parse(List({"PLXDoValidation", "PLXEnableNameSpaces"}), List({"false", "FALSE"})),
            S_OK);
  // A request for validation is answered with E_NOTIMPL and not quietly ignored, so a caller
  // cannot take an unchecked document for a validated one. A value that is neither true nor false,
  // or a name without a value, is E_INVALIDARG.
  EXPECT_EQ(parse(List({"PLXDoValidation"}), List({"true"})), E_NOTIMPL);
  EXPECT_EQ(parse(List({"PLXEnableNameSpaces"}), List({"maybe"})), E_INVALIDARG);
  EXPECT_EQ(parse(List({"PLXDoValidation"}), _none), E_INVALIDARG);

  PLXIXMLDOMDocumentBuilder_var other;
  // A class that is not a DOM builder gives E_FAIL, and the output handle stays empty.
  EXPECT_EQ(CreatePLXIXMLDOMDocumentBuilder(other, CLSID_PLXBaseUnknown), E_FAIL);
  EXPECT_FALSE(other);
}

TEST_F(PLXXMLDOMTest, DeepNestingCostsNoStack) {
  // Parsing, listing, writing or freeing the tree with one nested call for each level could
  // exhaust the call stack at this depth, so each has to work without such recursion.
  constexpr int kDepth = 200000;
  std::string text;
  for (int i = 0; i < kDepth; ++i) text += "<d>";
  for (int i = 0; i < kDepth; ++i) text += "</d>";
  PLXIDOMDocument_var document = ParseText(text);
  ASSERT_TRUE(document);
  PLXIDOMNodeList_var all;
  ASSERT_EQ(document->GetElementsByTagName(PLXUnicodeString("*"), all), S_OK);
  int length = 0;
  all->GetLength(length);
  EXPECT_EQ(length, kDepth);
  const std::string written = WriteText(document, _none, _none);
  // Eight characters are the last two end tags, which shows that writing came all the way back out
  // to the root.
  EXPECT_EQ(written.substr(written.size() - 8), "</d></d>");
}

TEST_F(PLXXMLDOMTest, EntitiesAreNeitherExpandedNorLoaded) {
  WriteAll(Path("secret.txt"), "secret");
  // The entity lol2 would expand to four times "lol", and ext would bring in the content of the
  // file written above.
  const std::string laughs =
      "<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">"
      "<!ENTITY ext SYSTEM \"file://" +
      Path("secret.txt") +
      "\">]>"
      "<lolz>&lol2;&ext;</lolz>";
  PLXIDOMDocument_var document;
  const HRESULT result =
      _builder->ParseBuffer(laughs.data(), laughs.size(), PLXUnicodeString(), document, _none,
                            _none, PLXISAXEntityResolver_var(), PLXISAXErrorHandler_var());
  // Refusing the text and accepting it are both allowed. If it is accepted, neither an expansion
  // nor the file's content may appear in the output.
  if (SUCCEEDED(result)) {
    const std::string written = WriteText(document, _none, _none);
    // Looks for "secret<" because the path in the entity declaration contains "secret" too; loaded
    // content would stand directly before the </lolz> end tag.
    EXPECT_EQ(written.find("secret<"), std::string::npos) << written;
    // The source spells "lol" several times but never twice in a row, so "lollol" can only come
    // from an expansion.
    EXPECT_EQ(written.find("lollol"), std::string::npos) << written;
  }
  PLXIDOMDocumentType_var doctype;
  if (document) {
    ASSERT_EQ(document->GetDoctype(doctype), S_OK);
    ASSERT_TRUE(doctype);
    PLXUnicodeString name;
    EXPECT_EQ(doctype->GetName(name), S_OK);
    EXPECT_EQ(name, "lolz");
  }
}

TEST_F(PLXXMLDOMTest, NodesKeepTheirDocumentAlive) {
  // Declared outside the block so that it outlives the handles to the document, the list and the
  // item.
  PLXIDOMElement_var element;
  {
    PLXIDOMDocument_var document = ParseText("<top><item key='v'/></top>");
    PLXIDOMNodeList_var items;
    document->GetElementsByTagName(PLXUnicodeString("item"), items);
    PLXIDOMNode_var item;
    ASSERT_EQ(items->Item(0, item), S_OK);
    element = item;
    // The builder goes too, which leaves element as the only handle the test still holds.
    _builder = PLXIXMLDOMDocumentBuilder_var();
  }
  ASSERT_TRUE(element);
  EXPECT_EQ(Attribute(element, "key"), "v");
  // Getting from the element back to its document and root shows that the whole tree is still
  // there, not just the one node.
  PLXIDOMDocument_var owner;
  ASSERT_EQ(element->GetOwnerDocument(owner), S_OK);
  ASSERT_TRUE(owner);
  EXPECT_EQ(NameOf(Root(owner)), "top");
}

TEST_F(PLXXMLDOMTest, OneNodeHasOneComponent) {
  PLXIDOMDocument_var document = ParseText("<top><a/><b/></top>");
  PLXIDOMElement_var root = Root(document);
  // Handles are equal when they refer to the same component. Each way to a node must therefore
  // lead to the same component, not to a fresh wrapper, or code that compares nodes would take one
  // node for two.
  EXPECT_EQ(root, Root(document));
  PLXIDOMNode_var first;
  root->GetFirstChild(first);
  PLXIDOMNodeList_var children;
  root->GetChildNodes(children);
  PLXIDOMNode_var item;
  children->Item(0, item);
  EXPECT_EQ(first, item);
  PLXIDOMNode_var parent;
  first->GetParentNode(parent);
  EXPECT_EQ(PLXIDOMElement_var(parent), root);
  PLXIDOMNode_var documentAsNode;
  // The parent of the root is the document, reached as a node and equal to the handle that the
  // parse returned.
  root->GetParentNode(documentAsNode);
  EXPECT_EQ(PLXIDOMDocument_var(documentAsNode), document);
}

TEST_F(PLXXMLDOMTest, TextCommentsAndWhitespaceAreNodesOfTheirOwn) {
  PLXIDOMDocument_var document = ParseText(
      "<?xml version='1.0'?>\n<!-- top -->\n<a>\n  <b>t&amp;u</b><!--c--><![CDATA[<x>]]><?pi "
      "data?></a>");
  PLXIDOMNodeList_var top;
  document->GetChildNodes(top);
  int length = 0;
  top->GetLength(length);
  EXPECT_EQ(length, 2);  // the comment and the root; the declaration is no node

  struct Row {
    const char* name;
    unsigned short type;
    const char* value;
  };
  // The children of <a> in order. The line break and indentation before <b> form a text node, so
  // the first child is not an element. An element has an empty value of its own even when it
  // contains text, as <b> does.
  const Row rows[] = {
      {"#text", PLXIDOMNode::TEXT_NODE, "\n  "},
      {"b", PLXIDOMNode::ELEMENT_NODE, ""},
      {"#comment", PLXIDOMNode::COMMENT_NODE, "c"},
      {"#cdata-section", PLXIDOMNode::CDATA_SECTION_NODE, "<x>"},
      {"pi", PLXIDOMNode::PROCESSING_INSTRUCTION_NODE, "data"},
  };
  PLXIDOMNode_var node;
  Root(document)->GetFirstChild(node);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(node);
    EXPECT_EQ(NameOf(node), row.name);
    unsigned short type = 0;
    EXPECT_EQ(node->GetNodeType(type), S_OK);
    EXPECT_EQ(type, row.type);
    PLXUnicodeString value;
    EXPECT_EQ(node->GetNodeValue(value), S_OK);
    EXPECT_EQ(value, row.value);
    // A separate handle receives the sibling, since node is the object being asked.
    PLXIDOMNode_var next;
    node->GetNextSibling(next);
    node = next;
  }
  // After the last child GetNextSibling gives an empty handle, which also proves that there are no
  // children beyond the rows.
  EXPECT_FALSE(node);

  PLXIDOMNodeList_var bs;
  document->GetElementsByTagName(PLXUnicodeString("b"), bs);
  PLXIDOMNode_var b;
  bs->Item(0, b);
  PLXIDOMNode_var text;
  b->GetFirstChild(text);
  PLXUnicodeString value;
  text->GetNodeValue(value);
  // The reference &amp; is decoded and joined with its surroundings into a single text node.
  EXPECT_EQ(value, "t&u");
  unsigned short type = 0;
  document->GetNodeType(type);
  EXPECT_EQ(type, PLXIDOMNode::DOCUMENT_NODE);
  EXPECT_EQ(NameOf(document), "#document");
}

TEST_F(PLXXMLDOMTest, AppendingKeepsTheTreeATree) {
  PLXIDOMDocument_var document = NewDocument("top");
  PLXIDOMDocument_var other = NewDocument("other");
  PLXIDOMElement_var root = Root(document);
  PLXIDOMElement_var a;
  PLXIDOMElement_var b;
  ASSERT_EQ(document->CreateElement(PLXUnicodeString("a"), a), S_OK);
  ASSERT_EQ(document->CreateElement(PLXUnicodeString("b"), b), S_OK);
  PLXIDOMNode_var parent;
  a->GetParentNode(parent);
  EXPECT_FALSE(parent);  // created, not yet appended
  PLXIDOMNode_var text;
  ASSERT_EQ(document->CreateTextNode(PLXUnicodeString("t"), text), S_OK);
  PLXIDOMElement_var foreign;
  other->CreateElement(PLXUnicodeString("f"), foreign);

  PLXIDOMNode_var appended;
  EXPECT_EQ(root->AppendChild(a, appended), S_OK);
  // AppendChild hands back the child that it was given.
  EXPECT_EQ(PLXIDOMElement_var(appended), a);
  EXPECT_EQ(a->AppendChild(b, appended), S_OK);
  EXPECT_EQ(b->AppendChild(text, appended), S_OK);

  struct Row {
    const char* label;
    PLXIDOMNode_var parent;
    PLXIDOMNode_var child;
    HRESULT expected;
  };
  // By now the tree is top, a, b and the text t, one inside the other. Putting a under b, which a
  // contains, would close a loop cut off from the root. A document takes one root element and no
  // text, and a node stays within the document that created it. These cases give E_FAIL; only the
  // missing child is an argument error.
  const Row rows[] = {
      {"an ancestor under its descendant", b, a, E_FAIL},
      {"a node under itself", a, a, E_FAIL},
      {"a second root element", document, b, E_FAIL},
      {"text under the document", document, text, E_FAIL},
      {"anything under text", text, b, E_FAIL},
      {"a node of another document", root, foreign, E_FAIL},
      {"the document itself", root, document, E_FAIL},
      {"nothing", root, PLXIDOMNode_var(), E_INVALIDARG},
  };
  // Written once before the attempts and compared after each, because a refused move that had
  // already taken the child from its old parent would damage the tree unseen.
  const std::string before = WriteText(document, _none, _none);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(row.parent->AppendChild(row.child, appended), row.expected);
    EXPECT_EQ(WriteText(document, _none, _none), before);
  }
  EXPECT_EQ(before, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><top><a><b>t</b></a></top>");

  // Appending moves: b leaves a for the root.
  EXPECT_EQ(root->AppendChild(b, appended), S_OK);
  EXPECT_EQ(WriteText(document, _none, _none),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><top><a/><b>t</b></top>");
}

TEST_F(PLXXMLDOMTest, NamesAndTextsThatWouldBreakTheFileAreRefused) {
  PLXIDOMDocument_var document = NewDocument("top");
  PLXIDOMElement_var root = Root(document);
  PLXIDOMElement_var element;
  // None of these is an XML name: empty, with a space, starting with a digit, with a markup
  // character, or starting with a hyphen. Written out as tags, they could not be parsed again.
  const char* badNames[] = {"", "a b", "1a", "a<b", "-a"};
  for (const char* name : badNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(document->CreateElement(PLXUnicodeString(name), element), E_INVALIDARG);
    EXPECT_EQ(root->SetAttribute(PLXUnicodeString(name), PLXUnicodeString("v")), E_INVALIDARG);
  }
  // None of the refused calls may have filled the output handle.
  EXPECT_FALSE(element);
  PLXIDOMNode_var comment;
  // XML does not allow two hyphens in a row inside a comment, and a hyphen at the end would run
  // into the closing "-->".
  EXPECT_EQ(document->CreateComment(PLXUnicodeString("a--b"), comment), E_INVALIDARG);
  EXPECT_EQ(document->CreateComment(PLXUnicodeString("a-"), comment), E_INVALIDARG);
  ASSERT_EQ(document->CreateComment(PLXUnicodeString("fine"), comment), S_OK);
  // Changing a node goes through the same check as creating it.
  EXPECT_EQ(comment->SetNodeValue(PLXUnicodeString("x--")), E_INVALIDARG);

  PLXIDOMImplementation_var implementation;
  _builder->GetDOMImplementation(implementation);
  PLXIDOMDocument_var bad;
  EXPECT_EQ(implementation->CreateDocument(PLXUnicodeString(), PLXUnicodeString("a b"),
                                           PLXIDOMDocumentType_var(), bad),
            E_INVALIDARG);
  EXPECT_FALSE(bad);
}

TEST_F(PLXXMLDOMTest, AttributesReplaceInPlaceAndCanBeRemoved) {
  PLXIDOMDocument_var document = NewDocument("top");
  PLXIDOMElement_var root = Root(document);
  root->SetAttribute(PLXUnicodeString("b"), PLXUnicodeString("1"));
  root->SetAttribute(PLXUnicodeString("a"), PLXUnicodeString("2"));
  // Setting b again changes its value where it stands, so b is still written before a.
  root->SetAttribute(PLXUnicodeString("b"), PLXUnicodeString("3"));
  bool has = false;
  EXPECT_EQ(root->HasAttribute(PLXUnicodeString("a"), has), S_OK);
  EXPECT_TRUE(has);
  EXPECT_EQ(WriteText(document, _none, _none),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><top b=\"3\" a=\"2\"/>");
  EXPECT_EQ(root->RemoveAttribute(PLXUnicodeString("b")), S_OK);
  // Removing an attribute that is not there counts as success.
  EXPECT_EQ(root->RemoveAttribute(PLXUnicodeString("none")), S_OK);
  // The flag is still true from the earlier call, so false here shows that it was written.
  root->HasAttribute(PLXUnicodeString("b"), has);
  EXPECT_FALSE(has);
}

TEST_F(PLXXMLDOMTest, NamespaceOfANewDocumentIsDeclaredOnItsRoot) {
  PLXIDOMImplementation_var implementation;
  _builder->GetDOMImplementation(implementation);
  PLXIDOMDocument_var document;
  // The prefix of "p:r" has to be bound to the namespace for the file to be well formed, so the
  // root is given a matching xmlns:p attribute without a separate call.
  ASSERT_EQ(implementation->CreateDocument(PLXUnicodeString("urn:x"), PLXUnicodeString("p:r"),
                                           PLXIDOMDocumentType_var(), document),
            S_OK);
  EXPECT_EQ(WriteText(document, _none, _none),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><p:r xmlns:p=\"urn:x\"/>");
  bool has = false;
  implementation->HasFeature(PLXUnicodeString("core"), PLXUnicodeString("2.0"), has);
  EXPECT_TRUE(has);
}

TEST_F(PLXXMLDOMTest, AttributeMapListsTheAttributesInDocumentOrder) {
  PLXIDOMDocument_var document = ParseText("<top z='1' a='two' m=''/>");
  PLXIDOMNamedNodeMap_var attributes;
  ASSERT_EQ(Root(document)->GetAttributes(attributes), S_OK);
  ASSERT_TRUE(attributes);
  int length = 0;
  ASSERT_EQ(attributes->GetLength(length), S_OK);
  ASSERT_EQ(length, 3);
  // In the order of the text, not sorted: z comes before a. The empty value of m still makes an
  // entry.
  const char* expected[][2] = {{"z", "1"}, {"a", "two"}, {"m", ""}};
  for (int i = 0; i < length; ++i) {
    SCOPED_TRACE(i);
    PLXIDOMNode_var node;
    ASSERT_EQ(attributes->Item(i, node), S_OK);
    PLXIDOMAttr_var attribute(node);
    ASSERT_TRUE(attribute);
    PLXUnicodeString name;
    PLXUnicodeString value;
    unsigned short type = 0;
    attribute->GetName(name);
    node->GetNodeValue(value);
    node->GetNodeType(type);
    EXPECT_EQ(name, expected[i][0]);
    EXPECT_EQ(value, expected[i][1]);
    EXPECT_EQ(type, PLXIDOMNode::ATTRIBUTE_NODE);
  }
  // Read backwards and out of range too.
  PLXIDOMNode_var node;
  // Starts from a known node, so that the two failing calls after it can be seen to leave the
  // handle alone.
  EXPECT_EQ(attributes->Item(0, node), S_OK);
  EXPECT_EQ(NameOf(node), "z");
  EXPECT_EQ(attributes->Item(3, node), E_INVALIDARG);
  EXPECT_EQ(attributes->Item(-1, node), E_INVALIDARG);
  EXPECT_EQ(NameOf(node), "z");

  PLXIDOMNode_var named;
  ASSERT_EQ(attributes->GetNamedItem(PLXUnicodeString("a"), named), S_OK);
  PLXIDOMNode_var second;
  // Lookup by name and by position must give the same component.
  attributes->Item(1, second);
  EXPECT_EQ(named, second);
  // Names are case-sensitive. Not finding one is no error: the call returns S_OK and empties the
  // handle, unlike Item, which refuses a bad index and leaves the handle as it was.
  EXPECT_EQ(attributes->GetNamedItem(PLXUnicodeString("A"), named), S_OK);
  EXPECT_FALSE(named);

  // Only elements have attributes.
  PLXIDOMNamedNodeMap_var none;
  ASSERT_EQ(document->GetAttributes(none), S_OK);
  EXPECT_FALSE(none);
}

TEST_F(PLXXMLDOMTest, AttributeMapFollowsChangesOfTheElement) {
  PLXIDOMDocument_var document = ParseText("<top a='1' b='2' c='3'/>");
  PLXIDOMElement_var root = Root(document);
  PLXIDOMNamedNodeMap_var attributes;
  // Fetched once, before the changes. The map is a live view of the element, not a copy.
  root->GetAttributes(attributes);
  PLXIDOMNode_var node;
  attributes->Item(2, node);
  EXPECT_EQ(NameOf(node), "c");
  root->RemoveAttribute(PLXUnicodeString("a"));
  // One attribute gone and one added leaves b, c and d. The length is 3 again, but each position
  // has shifted: index 2 now gives d, and index 0 gives b.
  root->SetAttribute(PLXUnicodeString("d"), PLXUnicodeString("4"));
  int length = 0;
  attributes->GetLength(length);
  EXPECT_EQ(length, 3);
  attributes->Item(2, node);
  EXPECT_EQ(NameOf(node), "d");
  attributes->Item(0, node);
  EXPECT_EQ(NameOf(node), "b");
}

TEST_F(PLXXMLDOMTest, RemovedAttributeKeepsItsNameAndValue) {
  PLXIDOMDocument_var document = ParseText("<top key='value' other='x'/>");
  PLXIDOMElement_var root = Root(document);
  PLXIDOMAttr_var attribute;
  ASSERT_EQ(root->GetAttributeNode(PLXUnicodeString("key"), attribute), S_OK);
  ASSERT_TRUE(attribute);
  PLXIDOMAttr_var again;
  // Asking twice gives the same component, as for the other nodes.
  root->GetAttributeNode(PLXUnicodeString("key"), again);
  EXPECT_EQ(attribute, again);
  PLXIDOMElement_var owner;
  attribute->GetOwnerElement(owner);
  EXPECT_EQ(owner, root);

  // A value set through the attribute node shows on the element.
  EXPECT_EQ(attribute->SetValue(PLXUnicodeString("changed")), S_OK);
  EXPECT_EQ(Attribute(root, "key"), "changed");

  ASSERT_EQ(root->RemoveAttribute(PLXUnicodeString("key")), S_OK);
  // Fill the freed place with new attributes: the removed one must not see them.
  for (int i = 0; i < 50; ++i) {
    root->SetAttribute(PLXUnicodeString(("n" + std::to_string(i)).c_str()), PLXUnicodeString("y"));
  }
  PLXUnicodeString name;
  PLXUnicodeString value;
  attribute->GetName(name);
  attribute->GetValue(value);
  EXPECT_EQ(name, "key");
  EXPECT_EQ(value, "changed");
  // The handle still held the root from the earlier call, so an empty one shows that the link was
  // cut.
  attribute->GetOwnerElement(owner);
  EXPECT_FALSE(owner);
  // A removed attribute can still be changed on its own, and the element sees nothing of it.
  EXPECT_EQ(attribute->SetValue(PLXUnicodeString("loose")), S_OK);
  EXPECT_EQ(Attribute(root, "key"), "");

  PLXIDOMAttr_var missing;
  // No such attribute gives S_OK and an empty handle, which tells a missing attribute from one
  // that is empty.
  EXPECT_EQ(root->GetAttributeNode(PLXUnicodeString("key"), missing), S_OK);
  EXPECT_FALSE(missing);
  PLXIDOMNode_var appended;
  // An attribute belongs to an element but is not one of its children, so it cannot be appended.
  EXPECT_EQ(root->AppendChild(PLXIDOMNode_var(attribute), appended), E_FAIL);
}

TEST_F(PLXXMLDOMTest, RemovedChildStaysUsableAndCanBeAppendedAgain) {
  PLXIDOMDocument_var document = ParseText("<top><a><deep/></a><b/></top>");
  PLXIDOMElement_var root = Root(document);
  PLXIDOMNodeList_var before;
  // Taken before the removal, to compare later with a list made after it.
  document->GetElementsByTagName(PLXUnicodeString("deep"), before);
  PLXIDOMNode_var a;
  root->GetFirstChild(a);
  PLXIDOMNode_var removed;
  ASSERT_EQ(root->RemoveChild(a, removed), S_OK);
  EXPECT_EQ(removed, a);
  EXPECT_EQ(WriteText(document, _none, _none),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><top><b/></top>");
  PLXIDOMNode_var parent;
  // A removed node has neither parent nor next sibling, although b followed it before.
  a->GetParentNode(parent);
  EXPECT_FALSE(parent);
  PLXIDOMNode_var sibling;
  a->GetNextSibling(sibling);
  EXPECT_FALSE(sibling);
  PLXIDOMNodeList_var after;
  document->GetElementsByTagName(PLXUnicodeString("deep"), after);
  // Starts at -1 so that a 0 can only come from the call.
  int length = -1;
  after->GetLength(length);
  EXPECT_EQ(length, 0);

  // The list made before still designates the removed subtree, which is still whole.
  PLXIDOMNode_var deep;
  // A list from GetElementsByTagName keeps the nodes it found, unlike an attribute map, which
  // follows its element.
  ASSERT_EQ(before->Item(0, deep), S_OK);
  deep->GetParentNode(parent);
  EXPECT_EQ(parent, a);

  // Not a child (any more): nothing changes.
  EXPECT_EQ(root->RemoveChild(a, removed), E_FAIL);
  // The root is no child of a; the call must not be confused by the fact that a once was a child
  // of the root.
  EXPECT_EQ(a->RemoveChild(PLXIDOMNode_var(root), removed), E_FAIL);
  EXPECT_EQ(root->RemoveChild(PLXIDOMNode_var(), removed), E_INVALIDARG);
  PLXIDOMDocument_var other = ParseText("<top><a/></top>");
  PLXIDOMNode_var foreign;
  Root(other)->GetFirstChild(foreign);
  EXPECT_EQ(root->RemoveChild(foreign, removed), E_FAIL);

  PLXIDOMNode_var appended;
  // The node goes to the end, behind b, and brings its own children along.
  ASSERT_EQ(root->AppendChild(a, appended), S_OK);
  EXPECT_EQ(WriteText(document, _none, _none),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><top><b/><a><deep/></a></top>");
}

TEST_F(PLXXMLDOMTest, RemovingTheRootLeavesAnEmptyDocumentThatTakesANewOne) {
  PLXIDOMDocument_var document = ParseText("<old/>");
  PLXIDOMNode_var removed;
  // A document holds at most one root element, so the old one has to go before another can be
  // appended.
  ASSERT_EQ(document->RemoveChild(PLXIDOMNode_var(Root(document)), removed), S_OK);
  EXPECT_FALSE(Root(document));
  PLXIDOMElement_var fresh;
  document->CreateElement(PLXUnicodeString("new"), fresh);
  PLXIDOMNode_var appended;
  ASSERT_EQ(document->AppendChild(PLXIDOMNode_var(fresh), appended), S_OK);
  EXPECT_EQ(NameOf(PLXIDOMNode_var(Root(document))), "new");
  // The removed root is still there to read, with no parent.
  EXPECT_EQ(NameOf(removed), "old");
}

TEST_F(PLXXMLDOMTest, InputSourcesParseAsTheirTextSays) {
  PLXIXMLSAX2Factory_var factory;
  ASSERT_EQ(CreatePLXIXMLSAX2Factory(factory, CLSID_XML4C5_SAX), S_OK);
  struct Row {
    const char* label;
    PLXUnicodeString text;
    bool parses;
    const char* root;
  };
  const Row rows[] = {
      {"plain", PLXUnicodeString("<r a='1'/>"), true, "r"},
      // A text is read as the text it is, whatever its declaration names.
      {"declared latin-1",
       PLXUnicodeString("<?xml version='1.0' encoding='ISO-8859-1'?><caf\xC3\xA9/>"), true,
       "caf\xC3\xA9"},
      {"declared UTF-16", PLXUnicodeString("<?xml version='1.0' encoding='UTF-16'?><r/>"), true,
       "r"},
      {"byte-order mark", PLXUnicodeString(u"\uFEFF<r/>"), true, "r"},
      {"empty", PLXUnicodeString(), false, ""},
      {"not well formed", PLXUnicodeString("<r><s></r>"), false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    PLXISAXInputSource_var source;
    ASSERT_EQ(factory->CreateInputSourceFromText(row.text, PLXUnicodeString("41Unique"), source),
              S_OK);
    ASSERT_TRUE(source);
    PLXIDOMDocument_var document;
    const HRESULT result = _builder->ParseInputSource(
        source, document, _none, _none, PLXISAXEntityResolver_var(), PLXISAXErrorHandler_var());
    EXPECT_EQ(SUCCEEDED(result), row.parses);
    EXPECT_EQ(static_cast<bool>(document), row.parses);
    if (document) {
      EXPECT_EQ(NameOf(PLXIDOMNode_var(Root(document))), row.root);
    }
  }
  PLXIDOMDocument_var document;
  EXPECT_EQ(_builder->ParseInputSource(PLXISAXInputSource_var(), document, _none, _none,
                                       PLXISAXEntityResolver_var(), PLXISAXErrorHandler_var()),
            E_INVALIDARG);
}

TEST_F(PLXXMLDOMTest, InputSourceFromBytesFindsItsEncoding) {
  PLXIXMLSAX2Factory_var factory;
  ASSERT_EQ(CreatePLXIXMLSAX2Factory(factory, CLSID_XML4C_SAX), S_OK);
  const std::string utf16("\xFF\xFE<\0r\0/\0>\0", 10);
  PLXISAXInputSource_var source;
  ASSERT_EQ(factory->CreateInputSourceFromBytes(utf16.data(), utf16.size(),
                                                PLXUnicodeString("bytes"), source),
            S_OK);
  std::size_t count = 0;
  source->GetByteCount(count);
  EXPECT_EQ(count, utf16.size());
  PLXIDOMDocument_var document;
  ASSERT_EQ(_builder->ParseInputSource(source, document, _none, _none, PLXISAXEntityResolver_var(),
                                       PLXISAXErrorHandler_var()),
            S_OK);
  EXPECT_EQ(NameOf(PLXIDOMNode_var(Root(document))), "r");
  // An odd number of bytes after a UTF-16 byte-order mark fails cleanly.
  const std::string odd("\xFF\xFE<\0r\0/\0>", 9);
  ASSERT_EQ(factory->CreateInputSourceFromBytes(odd.data(), odd.size(), PLXUnicodeString(), source),
            S_OK);
  PLXIDOMDocument_var broken;
  EXPECT_EQ(_builder->ParseInputSource(source, broken, _none, _none, PLXISAXEntityResolver_var(),
                                       PLXISAXErrorHandler_var()),
            E_FAIL);
  EXPECT_FALSE(broken);
  EXPECT_EQ(factory->CreateInputSourceFromBytes(nullptr, 3, PLXUnicodeString(), source),
            E_INVALIDARG);
}

TEST_F(PLXXMLDOMTest, MegabyteAttributesAndDeepRemovalsAreSafe) {
  const std::string big(4 << 20, 'v');
  constexpr int kDepth = 100000;
  std::string text = "<top big='" + big + "'>";
  for (int i = 0; i < kDepth; ++i) text += "<d>";
  for (int i = 0; i < kDepth; ++i) text += "</d>";
  text += "</top>";
  PLXIDOMDocument_var document = ParseText(text);
  ASSERT_TRUE(document);
  PLXIDOMElement_var root = Root(document);
  PLXIDOMAttr_var attribute;
  root->GetAttributeNode(PLXUnicodeString("big"), attribute);
  PLXUnicodeString value;
  attribute->GetValue(value);
  EXPECT_EQ(value.GetLengthInChar(), static_cast<int>(big.size()));
  PLXIDOMNode_var chain;
  root->GetFirstChild(chain);
  PLXIDOMNode_var removed;
  ASSERT_EQ(root->RemoveChild(chain, removed), S_OK);
  root->RemoveAttribute(PLXUnicodeString("big"));
  EXPECT_EQ(WriteText(document, _none, _none), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><top/>");
  document = PLXIDOMDocument_var();
  root = PLXIDOMElement_var();
  attribute->GetValue(value);
  EXPECT_EQ(value.GetLengthInChar(), static_cast<int>(big.size()));
}

TEST_F(PLXXMLDOMTest, FilesParseInPlaceAndReportWhereTheyFail) {
  struct Row {
    const char* label;
    std::string bytes;
    bool parses;
    int line;
  };
  const Row rows[] = {
      {"UTF-8", "<r a='caf\xC3\xA9'>\n<s/>&amp;</r>", true, 0},
      {"UTF-16", std::string("\xFF\xFE<\0r\0/\0>\0", 10), true, 0},
      {"empty", "", false, 1},
      {"broken on line 3", "<r>\n\n<s></r>", false, 3},
      {"bad UTF-8", "<r>\xC3</r>", false, 1},
      {"UTF-16, odd byte count", std::string("\xFF\xFE<\0r\0/\0>", 9), false, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    WriteAll(Path("file.xml"), row.bytes);
    auto* handler = new RecordingErrorHandler();
    PLXISAXErrorHandler_var handlerHandle(handler);
    handler->Release();
    PLXIDOMDocument_var document;
    const HRESULT result =
        _builder->Parse(PLXUnicodeString(Path("file.xml").c_str()), document, _none, _none,
                        PLXISAXEntityResolver_var(), handlerHandle);
    EXPECT_EQ(result, row.parses ? S_OK : E_FAIL);
    EXPECT_EQ(static_cast<bool>(document), row.parses);
    EXPECT_EQ(handler->messages.size(), row.parses ? 0u : 1u);
    if (row.line >= 0 && !row.parses) {
      EXPECT_EQ(handler->line, row.line);
    }
  }
}

}  // namespace
