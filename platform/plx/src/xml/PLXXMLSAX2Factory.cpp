/*
 * Offers SAX-style reading on top of a parsed tree. The factory makes input sources, which hold
 * the bytes of a document, and readers, which take such a source or a file path. A reader loads
 * the whole document first and only then walks the tree to call the content handler, so a document
 * that does not load gives one fatal error and no content event at all. Handlers must be set
 * before the parse starts. A failing result from the content handler stops the walk and becomes
 * the result of the parse.
 */
#include "PLXIXMLSAX2Factory.h"

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "PLXISAXAttributes.h"
#include "PLXISAXContentHandler.h"
#include "PLXISAXEntityResolver.h"
#include "PLXISAXErrorHandler.h"
#include "PLXISAXInputSource.h"
#include "PLXISAXXMLReader.h"
#include "PLXXMLDocument.h"
#include "PLXXMLInputSource.h"

// {f4b8a347-2080-487e-8e39-a440f8c25e54}
const IID IID_PLXISAXInputSource = {
    0xf4b8a347, 0x2080, 0x487e, {0x8e, 0x39, 0xa4, 0x40, 0xf8, 0xc2, 0x5e, 0x54}};
// {5d432978-ddfa-496c-8113-5acd7ade5efa}
const IID IID_PLXISAXAttributes = {
    0x5d432978, 0xddfa, 0x496c, {0x81, 0x13, 0x5a, 0xcd, 0x7a, 0xde, 0x5e, 0xfa}};
// {6409b415-ce06-4034-bf50-d92fe4395471}
const IID IID_PLXISAXContentHandler = {
    0x6409b415, 0xce06, 0x4034, {0xbf, 0x50, 0xd9, 0x2f, 0xe4, 0x39, 0x54, 0x71}};
// {eb566a76-5bd6-4995-aaca-5552286bd8b3}
const IID IID_PLXISAXXMLReader = {
    0xeb566a76, 0x5bd6, 0x4995, {0xaa, 0xca, 0x55, 0x52, 0x28, 0x6b, 0xd8, 0xb3}};
// {2dd7ac23-11f5-406a-88b2-6c7f18192564}
const IID IID_PLXIXMLSAX2Factory = {
    0x2dd7ac23, 0x11f5, 0x406a, {0x88, 0xb2, 0x6c, 0x7f, 0x18, 0x19, 0x25, 0x64}};
// {337b766e-be98-4f1e-a454-18152ad7cb46}
const CLSID CLSID_XML4C_SAX = {
    0x337b766e, 0xbe98, 0x4f1e, {0xa4, 0x54, 0x18, 0x15, 0x2a, 0xd7, 0xcb, 0x46}};
// {7e9a95cc-91eb-4597-9659-4d84296fee29}
const CLSID CLSID_XML4C5_SAX = {
    0x7e9a95cc, 0x91eb, 0x4597, {0x96, 0x59, 0x4d, 0x84, 0x29, 0x6f, 0xee, 0x29}};

namespace {

using plx_xml::FromUTF8;

// The attributes of the element being reported. Like the DOM's attribute map it remembers its
// last position, so that reading them by increasing index costs constant time per attribute.
class Attributes final : public PLXISAXAttributes {
 public:
  // One object serves all elements of a parse, so what a handler reads from it holds only until
  // the next element starts. The remembered position must be dropped here, or At would step on
  // from an attribute of the previous element. Counting up front lets At refuse an index without
  // walking the list.
  void Reset(pugi::xml_node iElement) {
    _element = iElement;
    _length = 0;
    for (pugi::xml_attribute a = iElement.first_attribute(); a; a = a.next_attribute()) ++_length;
    _index = -1;
    _at = pugi::xml_attribute();
  }

  HRESULT GetLength(int& oLength) override {
    oLength = _length;
    return S_OK;
  }

  HRESULT GetQName(int iIndex, PLXUnicodeString& oName) override {
    pugi::xml_attribute attribute = At(iIndex);
    if (!attribute) return E_INVALIDARG;
    oName = FromUTF8(attribute.name());
    return S_OK;
  }

  HRESULT GetValue(int iIndex, PLXUnicodeString& oValue) override {
    pugi::xml_attribute attribute = At(iIndex);
    if (!attribute) return E_INVALIDARG;
    oValue = FromUTF8(attribute.value());
    return S_OK;
  }

  // A missing name is no error: the answer is S_FALSE, which passes SUCCEEDED, and oValue keeps
  // what it held. A caller that must tell "absent" from "empty" has to compare with S_OK. An index
  // out of range, in contrast, gives E_INVALIDARG.
  HRESULT GetValueByQName(const PLXUnicodeString& iName, PLXUnicodeString& oValue) override {
    pugi::xml_attribute attribute = _element.attribute(plx_xml::ToUTF8(iName).c_str());
    if (!attribute) return S_FALSE;
    oValue = FromUTF8(attribute.value());
    return S_OK;
  }

 private:
  // Indexes 0, 1, 2 read in turn cost at most one step each; asking for 1 after 2 goes back to the
  // first attribute and takes one step. The range check comes first because the stepping loop has
  // no end test of its own, and it also refuses every index when the element has no attributes.
  pugi::xml_attribute At(int iIndex) {
    if (iIndex < 0 || iIndex >= _length) return {};
    if (_index < 0 || iIndex < _index) {
      _index = 0;
      _at = _element.first_attribute();
    }
    for (; _index < iIndex; ++_index) _at = _at.next_attribute();
    return _at;
  }

  pugi::xml_node _element;
  int _length = 0;
  int _index = -1;
  pugi::xml_attribute _at;
};

// Releases the reference it was given when it goes.
class Holder {
 public:
  // Takes over the creation reference and adds none, so the object must not be released elsewhere
  // for that same reference.
  explicit Holder(PLXBaseUnknown* iObject) : _object(iObject) {}
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  ~Holder() {
    if (_object) _object->Release();
  }

 private:
  PLXBaseUnknown* _object;
};

class Reader final : public PLXISAXXMLReader {
 public:
  HRESULT SetContentHandler(const PLXISAXContentHandler_var& iHandler) override {
    _content = iHandler;
    return S_OK;
  }
  HRESULT SetErrorHandler(const PLXISAXErrorHandler_var& iHandler) override {
    _errors = iHandler;
    return S_OK;
  }
  HRESULT SetEntityResolver(const PLXISAXEntityResolver_var& iResolver) override {
    _resolver = iResolver;
    return S_OK;
  }

  // The bytes are reached through the concrete class, so a source implemented elsewhere is refused
  // with E_INVALIDARG, and the error handler hears nothing of it.
  HRESULT Parse(const PLXISAXInputSource_var& iSource) override {
    auto* source = dynamic_cast<plx_xml::InputSource*>(static_cast<PLXISAXInputSource*>(iSource));
    if (!source) return E_INVALIDARG;
    return Run(source->Bytes().data(), source->Bytes().size(), source->Encoding(),
               source->SystemId());
  }

  HRESULT ParseFile(const PLXUnicodeString& iPath) override {
    std::vector<char> bytes;
    if (!plx_xml::ReadFile(iPath, bytes)) {
      plx_xml::ReportFatal(_errors, "The file cannot be read", iPath, 0, 0);
      return E_FAIL;
    }
    return Run(bytes.data(), bytes.size(), pugi::encoding_auto, iPath);
  }

 private:
  HRESULT Run(const char* iBytes, std::size_t iSize, pugi::xml_encoding iEncoding,
              const PLXUnicodeString& iSystemId) {
    auto* document = new (std::nothrow) plx_xml::Document();
    if (!document) return E_OUTOFMEMORY;
    Holder holdDocument(document);
    std::string message;
    std::ptrdiff_t offset = 0;
    if (!document->Load(iBytes, iSize, message, offset, iEncoding)) {
      int line = 0;
      int column = 0;
      // The load tells only a byte offset; line and column are worked out from the bytes here, on
      // failure alone, so a good document does not pay for it.
      plx_xml::Position(iBytes, iSize, offset, line, column);
      plx_xml::ReportFatal(_errors, message, iSystemId, line, column);
      return E_FAIL;
    }
    // The handler is held for the whole parse, even if it replaces itself meanwhile.
    PLXISAXContentHandler_var handler = _content;
    // Checked after the load on purpose of the result: without a content handler the parse still
    // reports a bad document, and S_OK means that it loaded.
    if (!handler) return S_OK;
    auto* attributes = new (std::nothrow) Attributes();
    if (!attributes) return E_OUTOFMEMORY;
    // Locals go in reverse order, so the attributes are released before the handler and the
    // document whose nodes they point into.
    Holder holdAttributes(attributes);
    return Report(*document, *static_cast<PLXISAXContentHandler*>(handler), *attributes);
  }

  // Reports the tree in document order, without recursion so that depth costs no stack.
  static HRESULT Report(plx_xml::Document& iDocument, PLXISAXContentHandler& iHandler,
                        Attributes& ioAttributes) {
    HRESULT result = iHandler.StartDocument();
    if (FAILED(result)) return result;
    pugi::xml_node top = iDocument.Tree();
    pugi::xml_node node = top.first_child();
    while (node) {
      bool descend = false;
      switch (node.type()) {
        case pugi::node_element:
          ioAttributes.Reset(node);
          result = iHandler.StartElement(FromUTF8(node.name()), ioAttributes);
          // An element without children is closed at once, because the climb below closes only
          // parents it leaves. For one with children, EndElement waits for that climb.
          descend = static_cast<bool>(node.first_child());
          if (SUCCEEDED(result) && !descend) result = iHandler.EndElement(FromUTF8(node.name()));
          break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
          // One call per node: text beside a CDATA section arrives in separate calls, and a
          // handler that wants the whole text must join them.
          result = iHandler.Characters(FromUTF8(node.value()));
          break;
        case pugi::node_pi:
          result = iHandler.ProcessingInstruction(FromUTF8(node.name()), FromUTF8(node.value()));
          break;
        // Comments, the XML declaration and the document type have no event and are passed over;
        // the result stays the success of the event before.
        default:
          break;
      }
      // After a failure the handler gets neither EndElement for the elements still open nor
      // EndDocument, so it cannot count on them for cleaning up.
      if (FAILED(result)) return result;
      if (descend) {
        node = node.first_child();
        continue;
      }
      // Climb to the next node in document order, closing the elements left on the way.
      while (node && !NextShown(iDocument, node)) {
        // In <a><b>t</b><c/></a>, "t" has no sibling, so the climb reaches b and closes it; b has
        // a sibling, so the loop ends and c comes next. After c the climb closes a, then arrives
        // at the top, which is the document and no element: it gets no EndElement, and the empty
        // node ends the outer loop.
        node = node.parent();
        if (node == top) {
          node = pugi::xml_node();
          break;
        }
        result = iHandler.EndElement(FromUTF8(node.name()));
        if (FAILED(result)) return result;
      }
      if (node) node = NextShown(iDocument, node);
    }
    return iHandler.EndDocument();
  }

  // The next sibling that is part of the document (not the holder of unattached nodes).
  static pugi::xml_node NextShown(const plx_xml::Document& iDocument, pugi::xml_node iNode) {
    // Without the skip the walk would go down into the holder and report nodes that have no place
    // in the document.
    pugi::xml_node next = iNode.next_sibling();
    if (iDocument.IsHidden(next)) next = next.next_sibling();
    return next;
  }

  PLXISAXContentHandler_var _content;
  PLXISAXErrorHandler_var _errors;
  PLXISAXEntityResolver_var _resolver;
};

class Factory final : public PLXIXMLSAX2Factory {
 public:
  HRESULT CreateXMLReader(PLXISAXXMLReader_var& oReader) override {
    return plx_xml::HandOver(static_cast<PLXBaseUnknown*>(new (std::nothrow) Reader()), oReader);
  }

  // The text becomes UTF-8 and is labelled so, which leaves no encoding to be detected from the
  // bytes.
  HRESULT CreateInputSourceFromText(const PLXUnicodeString& iText,
                                    const PLXUnicodeString& iSystemId,
                                    PLXISAXInputSource_var& oSource) override {
    return Make(iText.ConvertToUTF8(), pugi::encoding_utf8, iSystemId, oSource);
  }

  // The bytes are copied, so the caller may free the buffer afterwards. Null is accepted with size
  // 0 and gives an empty source.
  HRESULT CreateInputSourceFromBytes(const char* iBytes, std::size_t iSize,
                                     const PLXUnicodeString& iSystemId,
                                     PLXISAXInputSource_var& oSource) override {
    if (!iBytes && iSize > 0) return E_INVALIDARG;
    return Make(iSize ? std::string(iBytes, iSize) : std::string(), pugi::encoding_auto, iSystemId,
                oSource);
  }

 private:
  static HRESULT Make(std::string iBytes, pugi::xml_encoding iEncoding,
                      const PLXUnicodeString& iSystemId, PLXISAXInputSource_var& oSource) {
    auto* source = new (std::nothrow) plx_xml::InputSource(std::move(iBytes), iEncoding, iSystemId);
    if (!source) return E_OUTOFMEMORY;
    // The handle takes its own reference before the creation reference is dropped; the other way
    // round the source would be destroyed before it was handed over.
    oSource = static_cast<PLXBaseUnknown*>(source);
    source->Release();
    return S_OK;
  }
};

}  // namespace

// Both class ids lead to the same factory; any other one fails and leaves oFactory as it was.
HRESULT CreatePLXIXMLSAX2Factory(PLXIXMLSAX2Factory_var& oFactory, const CLSID& iClassId) {
  if (!(iClassId == CLSID_XML4C_SAX) && !(iClassId == CLSID_XML4C5_SAX)) return E_FAIL;
  plx_xml::RegisterInterfaces();
  auto* factory = new (std::nothrow) Factory();
  if (!factory) return E_OUTOFMEMORY;
  // The handle asks the object for its interface. Should that find nothing, the handle is empty,
  // the Release below destroys the factory, and the last line answers E_FAIL.
  oFactory = static_cast<PLXBaseUnknown*>(factory);
  factory->Release();
  return oFactory ? S_OK : E_FAIL;
}
