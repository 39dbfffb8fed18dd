/*
 * Turns XML files and texts into DOM documents, finds child elements and attributes in them, and
 * builds or reads small texts of tagged values. A path goes through GetDocumentFromPath, which
 * tries the cache, then a plain parse, then a parse of the unscrambled content. The cache lives in
 * the module state, so nothing is cached while no state is current. Child look-ups by name share
 * ForEachChildNamed, and the numeric attribute getters share the scan helpers, which fix the
 * numeric locale so that "1.5" reads alike whatever locale the process runs in.
 */
#include "QORUtXMLServices.h"
#include "QORUtReportedSites.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "MRVSysScramblingFactory.h"
#include "PLXFiles.h"
#include "PLXListValPLXBaseUnknown_var.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXXMLDOM.h"
#include "QORUtAssert.h"
#include "QORUtScopedNumericLocaleChanger.h"
#include "QORUtXMLServicesModuleState.h"

namespace {

// The size of the line buffer of ReadTemplate; a longer line is read in pieces.
constexpr int kLineBufferSize = 1052;

// The options of every parse: no validation, no namespace processing.
struct ParseOptions {
  // Names and values pair up by position, so an option added to one list needs its value at the
  // same place in the other.
  ParseOptions() {
    names.Append(PLXUnicodeString("PLXDoValidation"));
    names.Append(PLXUnicodeString("PLXEnableNameSpaces"));
    values.Append(PLXUnicodeString("false"));
    values.Append(PLXUnicodeString("false"));
  }
  PLXListValPLXUnicodeString names;
  PLXListValPLXUnicodeString values;
};

// Built on the first parse and shared by the later ones; C++ guarantees that a local static is
// initialised once, even when threads race to it.
const ParseOptions& TheParseOptions() {
  static const ParseOptions options;
  return options;
}

// Parses iSource with the parse options; true with oDocument set when that gave a document.
bool ParseSource(const PLXIXMLDOMDocumentBuilder_var& iBuilder,
                 const PLXISAXInputSource_var& iSource, PLXIDOMDocument_var& oDocument) {
  // The parse fills a local handle, so oDocument keeps its old value when the parse fails or
  // succeeds without giving a document.
  const ParseOptions& options = TheParseOptions();
  PLXIDOMDocument_var document;
  const HRESULT parsed =
      iBuilder->ParseInputSource(iSource, document, options.names, options.values,
                                 PLXISAXEntityResolver_var(), PLXISAXErrorHandler_var());
  if (FAILED(parsed) || !document) return false;
  oDocument = std::move(document);
  return true;
}

bool MakeBuilder(PLXIXMLDOMDocumentBuilder_var& oBuilder) {
  return SUCCEEDED(CreatePLXIXMLDOMDocumentBuilder(oBuilder, CLSID_XML4C_DOM)) && oBuilder;
}

// Stores iDocument under iPath, replacing the document of an existing entry.
void StoreInCache(const PLXUnicodeString& iPath, const PLXIDOMDocument_var& iDocument) {
  // With no current module state the document is just not kept; the caller still has its own
  // handle.
  if (QORUtXMLServicesModuleState* state = QORUtXMLServicesModuleState::Current())
    state->_documentCache[iPath] = iDocument;
}

// Whether a name or an attribute value matches the asked-for text: equal ignoring letter case.
bool Matches(const PLXUnicodeString& iText, const PLXUnicodeString& iAskedFor) {
  return iText.CompareIgnoringCase(iAskedFor) != PLXUnicodeString::CaseDifferent;
}

// Whether iNode is an element whose name matches iTag.
bool IsElementNamed(const PLXIDOMNode_var& iNode, const PLXUnicodeString& iTag) {
  unsigned short type = 0;
  if (FAILED(iNode->GetNodeType(type)) || type != PLXIDOMNode::ELEMENT_NODE) return false;
  PLXUnicodeString name;
  return SUCCEEDED(iNode->GetNodeName(name)) && Matches(name, iTag);
}

// Whether the element iNode has the attribute iAttrName with a value matching iAttrValue.
bool HasAttributeValue(const PLXIDOMNode_var& iNode, const PLXUnicodeString& iAttrName,
                       const PLXUnicodeString& iAttrValue) {
  // The conversion yields null when the node is no element. GetAttributeIfExists treats an empty
  // value as absent, so asking for an empty iAttrValue matches nothing.
  const PLXIDOMElement_var element(iNode);
  if (!element) return false;
  PLXUnicodeString value;
  return QORUtXMLServices::GetAttributeIfExists(element, iAttrName, value) &&
         Matches(value, iAttrValue);
}

// Calls iVisit on each child element of iNode named iTag, in document order, until it answers
// false. False when iNode is null or its children cannot be reached.
template <class Visit>
bool ForEachChildNamed(const PLXIDOMNode_var& iNode, const PLXUnicodeString& iTag, Visit&& iVisit) {
  // The result tells only whether the walk could start; a visitor that stops it early and a list
  // that runs out both give true. The look-ups below therefore ignore it and check what their
  // visitor collected.
  if (!iNode) return false;
  PLXIDOMNode_var child;
  if (FAILED(iNode->GetFirstChild(child))) return false;
  while (child) {
    if (IsElementNamed(child, iTag) && !iVisit(child)) return true;
    // The next sibling is read from the child after the visit, so a visitor must not detach that
    // child from its parent. A failure here ends the walk with the children seen so far.
    PLXIDOMNode_var next;
    if (FAILED(child->GetNextSibling(next))) break;
    child = std::move(next);
  }
  return true;
}

// The attribute's text through GetAttributeIfExists, in UTF-8; false when it is absent.
bool AttributeText(const PLXIDOMElement_var& iElement, const PLXUnicodeString& iAttrName,
                   std::string& oText) {
  PLXUnicodeString value;
  if (!QORUtXMLServices::GetAttributeIfExists(iElement, iAttrName, value)) return false;
  oText = value.ConvertToUTF8();
  return true;
}

// The attribute's value read directly, present or not, in UTF-8.
std::string RawAttributeText(const PLXIDOMElement_var& iElement,
                             const PLXUnicodeString& iAttrName) {
  // The result of GetAttribute is not tested: an absent attribute leaves an empty text, from which
  // the scans read no number.
  PLXUnicodeString value;
  iElement->GetAttribute(iAttrName, value);
  return value.ConvertToUTF8();
}

// The scans of the attribute getters, under the "C" numeric locale. Each returns how many values
// it read, as sscanf does, and writes only the values it read. A number too large for its type
// is not read: it ends the scan like any other text that is no number, rather than coming back
// as another number (2147483648 as -2147483648, 1e39 as infinity).
int ScanInt(const std::string& iText, int& ioValue) {
  // "%d" reads what strtol reads in base 10; strtoll tells when the number does not fit.
  const QORUtScopedNumericLocaleChanger numericLocale;
  const char* begin = iText.c_str();
  char* end = nullptr;
  // strtoll sets errno on a range error but does not clear it on success, so a value left by an
  // earlier call would look like an overflow.
  errno = 0;
  // Reading stops at the first character that is no digit: "12px" gives 12, while "px" leaves end
  // at begin and counts as nothing read. 2147483648 fits long long but not int, so it is turned
  // down by the limits.
  const long long value = std::strtoll(begin, &end, 10);
  if (end == begin || errno == ERANGE || value < std::numeric_limits<int>::min() ||
      value > std::numeric_limits<int>::max())
    return 0;
  ioValue = static_cast<int>(value);
  return 1;
}

// Reads up to three floats as the format "%f %f %f" does (iCount of them), into ioValues.
int ScanFloats(const std::string& iText, float* ioValues, int iCount) {
  // Under a locale with a decimal comma, "%f" would stop at the point and read "1.5" as 1. The
  // changer covers the rest of this function.
  const QORUtScopedNumericLocaleChanger numericLocale;
  // iCount is 1 or 3. A count other than 1 takes the three-number format, so ioValues must then
  // have room for three. Scanning into a local array keeps an out-of-range number away from the
  // caller until errno has been checked.
  float values[3] = {};
  errno = 0;
  const int read = iCount == 1
                       ? std::sscanf(iText.c_str(), "%f", &values[0])
                       : std::sscanf(iText.c_str(), "%f %f %f", &values[0], &values[1], &values[2]);
  if (errno != ERANGE) {
    for (int i = 0; i < read; ++i) ioValues[i] = values[i];
    return read;
  }
  // Some number was out of range: the numbers are read again one at a time, up to the first
  // that overflows (it reads as an infinity with ERANGE; a spelled "inf" sets no error).
  const char* at = iText.c_str();
  // For "1 1e39 2" the first pass stores 1 and moves past it, the second overflows, and the result
  // is 1 with the other two values untouched. An underflow such as 1e-50 also sets ERANGE but is
  // not infinite, so it is kept and the scan goes on.
  for (int i = 0; i < iCount; ++i) {
    float value = 0.0f;
    // "%n" stores how many characters were consumed and is not counted in sscanf's result, so a
    // successful pass still returns 1.
    int used = 0;
    errno = 0;
    if (std::sscanf(at, "%f%n", &value, &used) != 1 || (errno == ERANGE && std::isinf(value)))
      return i;
    ioValues[i] = value;
    at += used;
  }
  return iCount;
}

int ScanFloat(const std::string& iText, float& ioValue) { return ScanFloats(iText, &ioValue, 1); }

// The values are written straight into the arguments, and those not reached keep what they held.
// GetDirFromNodeAttr relies on this by presetting zeros, and it tests the components for being
// finite itself.
int ScanThreeDoubles(const std::string& iText, double& ioX, double& ioY, double& ioZ) {
  const QORUtScopedNumericLocaleChanger numericLocale;
  return std::sscanf(iText.c_str(), "%lf %lf %lf", &ioX, &ioY, &ioZ);
}

int ScanThreeFloats(const std::string& iText, float& ioX, float& ioY, float& ioZ) {
  // The array starts with the caller's values, so copying all three back leaves the unread ones as
  // they were: "1 2" changes x and y and keeps z.
  float values[3] = {ioX, ioY, ioZ};
  const int read = ScanFloats(iText, values, 3);
  ioX = values[0];
  ioY = values[1];
  ioZ = values[2];
  return read;
}

// The text of a scrambled file's N bytes by their byte-order mark; false for UTF-16 text of an
// odd number of bytes, which cannot be whole.
bool DecodeUnscrambled(const char* iBytes, std::size_t iSize, PLXUnicodeString& oText) {
  // Plain char may be signed, and a byte 0xFF would then be -1 and never equal the mark; the
  // comparisons need unsigned bytes.
  const auto* bytes = reinterpret_cast<const unsigned char*>(iBytes);
  if (iSize >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    // The mark FF FE means low byte first. For FF FE 41 00, two bytes remain, giving one unit:
    // 0x41 | 0x00 << 8 = 0x0041, the letter A.
    const std::size_t byteCount = iSize - 2;
    if (byteCount % 2 != 0) return false;
    std::u16string units(byteCount / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
      units[i] = static_cast<char16_t>(bytes[2 + 2 * i] | bytes[3 + 2 * i] << 8);
    oText.BuildFromUTF16(units.data(), units.size());
  } else if (iSize >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    oText.BuildFromUTF8(iBytes + 3, iSize - 3);
  } else {
    // Without a mark the bytes are taken as UTF-8, which covers plain ASCII too.
    oText.BuildFromUTF8(iBytes, iSize);
  }
  return true;
}

}  // namespace

// Building the state makes it the one that Current() returns, which turns the document cache on.
// The setting that disables caching starts as false.
QORUtXMLServicesModuleState::QORUtXMLServicesModuleState()
    : _disableXMLCaching(PLXUnicodeString("XMLServices: Disable XML Caching"), false,
                         PLXUnicodeString(QORUtXMLServicesSourceFile),
                         QORUtXMLServicesDisableCachingLine) {
  mCurrent = this;
}

QORUtXMLServicesModuleState::~QORUtXMLServicesModuleState() {
  // A state built later may have taken over as current; only the state that still holds that place
  // clears it.
  if (mCurrent == this) mCurrent = nullptr;
}

// ---- Documents and the document cache ----

bool QORUtXMLServices::CreateXMLDocumentFromString(const PLXUnicodeString& iXMLText,
                                                   PLXIDOMDocument_var& oDocument) {
  // The text has no path, so a made-up system id such as "41Unique" stands in for one. Even a
  // ten-digit number plus "Unique" and the terminator takes 17 characters, well within the buffer.
  char systemId[32];
  std::snprintf(systemId, sizeof systemId, "%dUnique", std::rand());

  PLXIXMLSAX2Factory_var factory;
  CreatePLXIXMLSAX2Factory(factory, CLSID_XML4C5_SAX);
  // The creation result is not looked at; the handle itself decides. Documents made from a string
  // do not enter the cache.
  if (!factory) return false;
  PLXISAXInputSource_var source;
  if (FAILED(factory->CreateInputSourceFromText(iXMLText, PLXUnicodeString(systemId), source)) ||
      !source)
    return false;
  PLXIXMLDOMDocumentBuilder_var builder;
  if (!MakeBuilder(builder)) return false;
  return ParseSource(builder, source, oDocument);
}

// The path text as given is the cache key. S_OK comes with oDocument set; on E_FAIL oDocument is
// left alone. A cached document is returned without looking at the file, so a file changed on disk
// shows up only after its entry is erased or the cache is cleared.
HRESULT QORUtXMLServices::GetDocumentFromPath(const PLXUnicodeString& iPath,
                                              PLXIDOMDocument_var& oDocument) {
  QORUtXMLServicesModuleState* state = QORUtXMLServicesModuleState::Current();
  // The disabling setting skips only this look-up. A fresh parse is still stored below and
  // replaces the older entry for the path.
  if (state && !state->_disableXMLCaching.GetValue()) {
    const auto cached = state->_documentCache.Find(iPath);
    if (cached != state->_documentCache.End()) {
      oDocument = cached->second;
      return S_OK;
    }
  }

  PLXIXMLDOMDocumentBuilder_var builder;
  if (!MakeBuilder(builder)) return E_FAIL;
  const ParseOptions& options = TheParseOptions();
  PLXIDOMDocument_var document;
  const HRESULT parsed = builder->Parse(iPath, document, options.names, options.values,
                                        PLXISAXEntityResolver_var(), PLXISAXErrorHandler_var());
  if (SUCCEEDED(parsed) && document) {
    StoreInCache(iPath, document);
    oDocument = std::move(document);
    return S_OK;
  }

  // Not plain XML: the file may be kept scrambled.
  PLXISAXInputSource_var source;
  // The same builder serves the second attempt. The document is stored under the original path, so
  // later calls find it in the cache without unscrambling the file again.
  if (CreateInputSourceFromScrambledXML(iPath, source) == S_OK && source &&
      ParseSource(builder, source, document)) {
    StoreInCache(iPath, document);
    oDocument = std::move(document);
    return S_OK;
  }
  return E_FAIL;
}

HRESULT QORUtXMLServices::GetCachedDocumentFromPath(const PLXUnicodeString& iPath,
                                                    PLXIDOMDocument_var& oDocument) {
  // On a cache miss this parses the file like any other call; it does not stop at what is already
  // cached.
  return GetDocumentFromPath(iPath, oDocument);
}

// Handles that callers already hold are separate from the map's entries; the call drops only the
// latter.
void QORUtXMLServices::ClearXMLDocumentCache() {
  if (QORUtXMLServicesModuleState* state = QORUtXMLServicesModuleState::Current())
    state->_documentCache.Clear();
}

// Works only in the development stage and does nothing otherwise. Entries go when their path
// contains iSearchStr in any letter case: "menu" erases "/data/Menu.xml", since both are compared
// in upper case. A very short text would match many paths, hence the asserted length above 3.
void QORUtXMLServices::EraseFilesFromCache(const PLXUnicodeString& iSearchStr) {
  if (!QORGetPLXDevelopmentStage()) return;
  QORUT_ASSERT_AT(iSearchStr.GetLengthInChar() > 3, "Bad filename to clear from Cache",
                  QORUtXMLServicesSourceFile, __LINE__);
  QORUtXMLServicesModuleState* state = QORUtXMLServicesModuleState::Current();
  if (!state) return;

  PLXUnicodeString searched(iSearchStr);
  searched.ToUpper();
  auto& cache = state->_documentCache;
  auto entry = cache.Begin();
  while (entry != cache.End()) {
    PLXUnicodeString key(entry->first);
    key.ToUpper();
    if (key.SearchSubString(searched, 0, PLXSearchModeBackward) < 0) {
      ++entry;
      continue;
    }
    std::printf("\tErasing %s from cache\n", entry->first.ConvertToUTF8().c_str());
    // The iterator moves on before the erase, because erasing an entry invalidates the iterator
    // that points to it.
    const auto erased = entry;
    ++entry;
    cache.Erase(erased);
  }
}

HRESULT QORUtXMLServices::CreateInputSourceFromScrambledXML(const PLXUnicodeString& iPath,
                                                            PLXISAXInputSource_var& oInputSource) {
  // An unreadable file gives an empty text, which is not refused here; it becomes an input source
  // like any other, and the outcome is left to the parse that follows.
  const PLXUnicodeString text = UnscrambleXmlData(iPath);
  PLXIXMLSAX2Factory_var factory;
  if (FAILED(CreatePLXIXMLSAX2Factory(factory, CLSID_XML4C_SAX)) || !factory) return E_FAIL;
  {
    // The reader is not used for anything; being able to create one is a condition for going on,
    // and it is let go at the end of this block.
    PLXISAXXMLReader_var reader;
    if (FAILED(factory->CreateXMLReader(reader))) return E_FAIL;
  }
  PLXISAXInputSource_var source;
  factory->CreateInputSourceFromText(text, PLXUnicodeString(), source);
  if (!source) return E_FAIL;
  oInputSource = std::move(source);
  return S_OK;
}

// Reads the whole file, unscrambles it in its own buffer and decodes the result. An empty text is
// the answer to each failure, so callers cannot tell a missing file from one that does not
// unscramble.
PLXUnicodeString QORUtXMLServices::UnscrambleXmlData(const PLXUnicodeString& iPath) {
  PLXUnicodeString text;
  unsigned int descriptor = 0;
  PLXFOpen(iPath.ConvertToUTF8().c_str(), "rb", &descriptor);
  if (descriptor == 0) return text;

  std::size_t size = 0;
  PLXFSize(descriptor, &size);
  // A file too large to hold in memory reads as nothing.
  std::unique_ptr<char[]> buffer(
      size < static_cast<std::size_t>(-1) ? new (std::nothrow) char[size + 1]() : nullptr);
  // The file is closed before a failed allocation is acted on, so that path does not leave the
  // descriptor open.
  if (buffer) PLXFRead(descriptor, buffer.get(), size, nullptr);
  PLXFClose(descriptor);
  if (!buffer) return text;
  // The buffer has size + 1 bytes for this terminator. That sum would wrap to 0 for the largest
  // size_t, which is why that size is ruled out before allocating.
  buffer[size] = '\0';

  MRVSysScrambler* scrambler = nullptr;
  MRVSysScramblingFactory::GetInstance(scrambler, MRVSysScramblingFactory::FileScrambling);
  if (!scrambler) return text;
  const std::unique_ptr<MRVSysScrambler> owned(scrambler);
  // The content is replaced in place and its length is taken to stay the same, as the decoding
  // uses the same size.
  if (SUCCEEDED(scrambler->Unscramble(buffer.get(), size, MRVSysXMLScramblingKey))) {
    PLXUnicodeString decoded;
    if (DecodeUnscrambled(buffer.get(), size, decoded)) text = std::move(decoded);
  }
  return text;
}

// ---- Element access ----

bool QORUtXMLServices::GetChildNode(const PLXIDOMNode_var& iNode, const PLXUnicodeString& iTag,
                                    PLXIDOMNode_var& oChild) {
  PLXIDOMNode_var found;
  // Returning false ends the walk at the first match, so the earliest child in document order
  // wins. oChild is set only when one was found.
  ForEachChildNamed(iNode, iTag, [&found](const PLXIDOMNode_var& iChild) {
    found = iChild;
    return false;
  });
  if (!found) return false;
  oChild = std::move(found);
  return true;
}

bool QORUtXMLServices::GetChildNode(const PLXIDOMNode_var& iNode, const PLXUnicodeString& iTag,
                                    const PLXUnicodeString& iAttrName,
                                    const PLXUnicodeString& iAttrValue, PLXIDOMNode_var& oChild) {
  PLXIDOMNode_var found;
  ForEachChildNamed(iNode, iTag, [&](const PLXIDOMNode_var& iChild) {
    // True means go on: a child with the right name but another attribute value is passed over.
    if (!HasAttributeValue(iChild, iAttrName, iAttrValue)) return true;
    found = iChild;
    return false;
  });
  if (!found) return false;
  oChild = std::move(found);
  return true;
}

bool QORUtXMLServices::GetChildNodes(const PLXIDOMNode_var& iNode, const PLXUnicodeString& iTag,
                                     const PLXUnicodeString& iAttrName,
                                     const PLXUnicodeString& iAttrValue,
                                     PLXListValPLXBaseUnknown_var& ioChildren) {
  ForEachChildNamed(iNode, iTag, [&](const PLXIDOMNode_var& iChild) {
    if (HasAttributeValue(iChild, iAttrName, iAttrValue))
      ioChildren.Append(PLXBaseUnknown_var(iChild));
    return true;
  });
  // Matches are appended and the whole list is counted, so entries from before the call also make
  // this true. Pass an empty list when the answer must speak for this call alone.
  return ioChildren.Size() > 0;
}

bool QORUtXMLServices::GetChildNodeValue(const PLXIDOMNode_var& iNode, const PLXUnicodeString& iTag,
                                         PLXUnicodeString& oValue) {
  PLXIDOMNode_var child;
  if (!GetChildNode(iNode, iTag, child)) return false;
  PLXIDOMNode_var text;
  unsigned short type = 0;
  // Only the first child of the first matching element is looked at. "<a>5</a>" gives "5", while
  // "<a/>" or an element that begins with a comment or another element gives false.
  if (FAILED(child->GetFirstChild(text)) || !text || FAILED(text->GetNodeType(type)) ||
      type != PLXIDOMNode::TEXT_NODE)
    return false;
  return SUCCEEDED(text->GetNodeValue(oValue));
}

bool QORUtXMLServices::GetFirstChildElement(const PLXIDOMNode_var& iNode, PLXIDOMNode_var& oChild) {
  if (!iNode) return false;
  PLXIDOMNodeList_var children;
  int length = 0;
  if (FAILED(iNode->GetChildNodes(children)) || !children || FAILED(children->GetLength(length)))
    return false;
  for (int i = 0; i < length; ++i) {
    PLXIDOMNode_var item;
    unsigned short type = 0;
    // An item that cannot be read ends the search with false; it is not skipped in favour of a
    // later element.
    if (FAILED(children->Item(i, item)) || !item || FAILED(item->GetNodeType(type))) return false;
    if (type == PLXIDOMNode::ELEMENT_NODE) {
      oChild = std::move(item);
      return true;
    }
  }
  return false;
}

bool QORUtXMLServices::GetNodeText(const PLXIDOMNode_var& iNode, PLXUnicodeString& oText) {
  if (!iNode) return false;
  PLXIDOMNode_var child;
  // A first child must be text, and its value is the answer. A node without children answers with
  // its own value, which lets a text node be passed directly.
  if (SUCCEEDED(iNode->GetFirstChild(child)) && child) {
    unsigned short type = 0;
    if (FAILED(child->GetNodeType(type)) || type != PLXIDOMNode::TEXT_NODE) return false;
    return SUCCEEDED(child->GetNodeValue(oText));
  }
  return SUCCEEDED(iNode->GetNodeValue(oText));
}

// Succeeds only when the document holds exactly one element of that name; none or two give E_FAIL.
// The name is matched by the DOM call, not by the case-blind comparison of the child look-ups.
// iDocument must not be null.
HRESULT QORUtXMLServices::GetOneDOMElement(const PLXIDOMDocument_var& iDocument,
                                           const PLXUnicodeString& iTag,
                                           PLXIDOMElement_var& oElement) {
  PLXIDOMNodeList_var elements;
  int length = 0;
  if (FAILED(iDocument->GetElementsByTagName(iTag, elements)) || !elements ||
      FAILED(elements->GetLength(length)) || length != 1)
    return E_FAIL;
  PLXIDOMNode_var node;
  if (FAILED(elements->Item(0, node))) return E_FAIL;
  PLXIDOMElement_var element(node);
  if (!element) return E_FAIL;
  oElement = std::move(element);
  return S_OK;
}

// ---- Attributes ----

bool QORUtXMLServices::GetAttributeIfExists(const PLXIDOMElement_var& iElement,
                                            const PLXUnicodeString& iAttrName,
                                            PLXUnicodeString& oValue) {
  PLXUnicodeString value;
  // The DOM returns an empty string for a missing attribute, so empty and missing are treated
  // alike, and the getters with a default fall back to it in both cases. iElement must not be
  // null.
  if (FAILED(iElement->GetAttribute(iAttrName, value)) || value.IsEmpty()) return false;
  oValue = std::move(value);
  return true;
}

PLXUnicodeString QORUtXMLServices::GetStringFromNodeAttr(const PLXIDOMElement_var& iElement,
                                                         const PLXUnicodeString& iAttrName,
                                                         const PLXUnicodeString& iDefault) {
  PLXUnicodeString value;
  return GetAttributeIfExists(iElement, iAttrName, value) ? value : iDefault;
}

// The default serves only for an absent or empty attribute. "true" and "false" must be in lower
// case; other text is true only when it scans as 1, so "TRUE" and "2" both give false even with a
// default of true.
bool QORUtXMLServices::GetBoolFromNodeAttr(const PLXIDOMElement_var& iElement,
                                           const PLXUnicodeString& iAttrName, bool iDefault) {
  std::string text;
  if (!AttributeText(iElement, iAttrName, text)) return iDefault;
  if (text == "true") return true;
  if (text == "false") return false;
  int number = 0;
  return ScanInt(text, number) == 1 && number == 1;
}

int QORUtXMLServices::GetIntFromNodeAttr(const PLXIDOMElement_var& iElement,
                                         const PLXUnicodeString& iAttrName, int iDefault) {
  // The scan writes only on success, so starting from the default is the fallback: "abc" and
  // 2147483648 both return iDefault, "12px" returns 12.
  int value = iDefault;
  std::string text;
  if (AttributeText(iElement, iAttrName, text)) ScanInt(text, value);
  return value;
}

float QORUtXMLServices::GetFloatFromNodeAttr(const PLXIDOMElement_var& iElement,
                                             const PLXUnicodeString& iAttrName, float iDefault) {
  float value = iDefault;
  std::string text;
  if (AttributeText(iElement, iAttrName, text)) ScanFloat(text, value);
  return value;
}

// iDefault is returned for an absent or empty attribute and for components that are not finite.
// Components missing from the text stay 0, so "2" becomes (2, 0, 0) and ends as (1, 0, 0).
PLXMathDirection QORUtXMLServices::GetDirFromNodeAttr(const PLXIDOMElement_var& iElement,
                                                      const PLXUnicodeString& iAttrName,
                                                      const PLXMathDirection& iDefault) {
  std::string text;
  if (!AttributeText(iElement, iAttrName, text)) return iDefault;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  ScanThreeDoubles(text, x, y, z);
  // "inf" and "nan" scan as numbers but give no direction.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return iDefault;
  // Finite components can still give an infinite square: 1e200 squared is beyond a double. Tiny
  // ones can sink to 0, which is why the zero test below looks at the components and not at this
  // sum.
  const double squareLength = x * x + y * y + z * z;
  PLXMathDirection direction;
  // A vector already of length 1 is stored unchanged, so no rounding from a division creeps in.
  if (squareLength == 1.0) {
    direction.PLXMathVector::SetCoord(x, y, z);
  } else if (x == 0.0 && y == 0.0 && z == 0.0) {
    // The default direction, (1, 0, 0).
  } else if (std::isnormal(squareLength)) {
    // For "0 3 4" the square is 25 and the length 5, giving (0, 0.6, 0.8). The qualified call uses
    // the base class's SetCoord, as the division has already made the length 1.
    const double length = std::sqrt(squareLength);
    direction.PLXMathVector::SetCoord(x / length, y / length, z / length);
  } else {
    // The square of the length overflowed or underflowed: the components are scaled by the
    // largest of them first.
    const double largest = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
    // Each scaled component lies between -1 and 1: (1e200, 1e200, 0) becomes (1, 1, 0). That is
    // not yet of length 1, so it goes to the direction's own SetCoord and not to the base class's.
    direction.SetCoord(x / largest, y / largest, z / largest);
  }
  return direction;
}

PLXMathPointf QORUtXMLServices::GetPointFromNodeAttr(const PLXIDOMElement_var& iElement,
                                                     const PLXUnicodeString& iAttrName) {
  PLXMathPointf point;
  // Coordinates that the text does not supply keep the values the point was constructed with; no
  // failure is reported.
  ScanThreeFloats(RawAttributeText(iElement, iAttrName), point.x, point.y, point.z);
  return point;
}

PLXMathVectorf QORUtXMLServices::GetVecFromNodeAttr(const PLXIDOMElement_var& iElement,
                                                    const PLXUnicodeString& iAttrName) {
  PLXMathVectorf vector;
  ScanThreeFloats(RawAttributeText(iElement, iAttrName), vector.x, vector.y, vector.z);
  return vector;
}

// ---- Templates of tagged values ----

PLXUnicodeString QORUtXMLServices::BuildTemplateXML(const PLXUnicodeString& iValue,
                                                    const PLXUnicodeString& iTag) {
  // The value is inserted as it is, without escaping. RetrieveXMLData does no unescaping either,
  // so the value comes back unchanged unless it contains the closing tag itself.
  return "<" + iTag + ">" + iValue + "</" + iTag + ">";
}

// For "<a>5</a>" and tag a, the opening tag is at 0, the value starts at 3, the closing tag is at
// 4, and "5" is returned. An opening tag with attributes is not recognised. oFound separates an
// empty value, which is found, from a missing tag.
PLXUnicodeString QORUtXMLServices::RetrieveXMLData(const PLXUnicodeString& iText,
                                                   const PLXUnicodeString& iTag, bool* oFound) {
  if (oFound) *oFound = false;
  const PLXUnicodeString opening = "<" + iTag + ">";
  const PLXUnicodeString closing = "</" + iTag + ">";
  const int openingAt = iText.SearchSubString(opening, 0, PLXSearchModeForward);
  if (openingAt < 0) return PLXUnicodeString();
  const int valueAt = openingAt + opening.GetLengthInChar();
  // The first closing tag that stands after the opening one; one before it closes nothing.
  const int closingAt = iText.SearchSubString(closing, valueAt, PLXSearchModeForward);
  if (closingAt < 0) return PLXUnicodeString();
  if (oFound) *oFound = true;
  return iText.SubString(valueAt, closingAt - valueAt);
}

void QORUtXMLServices::RetrieveXMLData(const PLXListValPLXUnicodeString& iTexts,
                                       const PLXUnicodeString& iTag,
                                       PLXListValPLXUnicodeString& ioValues) {
  // The list counts from 1. Texts without the tag or with an empty value add nothing, so positions
  // in ioValues need not line up with those in iTexts.
  for (int i = 1; i <= iTexts.Size(); ++i) {
    PLXUnicodeString value = RetrieveXMLData(iTexts[i], iTag, nullptr);
    if (!value.IsEmpty()) ioValues.Append(value);
  }
}

// Lines are added to what ioLines already holds. E_FAIL means an empty path or a file that does
// not open; a read that stops midway still ends in S_OK with the lines gathered so far.
HRESULT QORUtXMLServices::ReadTemplate(const PLXUnicodeString& iPath,
                                       PLXListValPLXUnicodeString& ioLines) {
  if (iPath.IsEmpty()) return E_FAIL;
  unsigned int descriptor = 0;
  if (FAILED(PLXFOpen(iPath.ConvertToUTF8().c_str(), "r", &descriptor))) return E_FAIL;

  auto appendLine = [&ioLines](const std::string& iLine) {
    if (iLine.empty()) return;
    PLXUnicodeString line;
    line.BuildFromUTF8(iLine.data(), iLine.size());
    ioLines.Append(line);
  };
  std::string line;
  char buffer[kLineBufferSize];
  while (PLXFEof(descriptor) != S_OK) {
    std::memset(buffer, 0, sizeof buffer);
    if (PLXFGets(descriptor, buffer, kLineBufferSize) != S_OK) break;
    const std::size_t length = std::strlen(buffer);
    // A line of 2000 characters and a newline arrives as 1051 characters, then 950. The full first
    // piece without a newline keeps the line open, and the second completes it.
    line.append(buffer, length);
    // A line longer than the buffer comes in pieces, which make one line again.
    if (length == kLineBufferSize - 1 && buffer[length - 1] != '\n') continue;
    appendLine(line);
    line.clear();
  }
  // If the file ends right after a piece that filled the buffer, the loop leaves that text
  // pending; it is added here. Otherwise the line is empty and appendLine ignores it.
  appendLine(line);
  PLXFClose(descriptor);
  return S_OK;
}
