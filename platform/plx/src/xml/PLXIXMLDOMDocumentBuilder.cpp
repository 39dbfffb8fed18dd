/*
 * Creates the DOM builder and implementation objects and moves documents between bytes and pugixml
 * trees. Parse reads a file into a buffer that the document takes over, while ParseBuffer and
 * ParseInputSource share Load, which works from the caller's bytes. Failed loads are reported
 * through ReportFatal, with a place worked out by Position. Writing goes through WriteToBuffer,
 * and Write then puts the finished bytes on disk. New objects are assigned to the caller's
 * variable first, and their creation reference is released afterwards.
 */
#include "PLXIXMLDOMDocumentBuilder.h"

#include <new>
#include <string>
#include <vector>

#include "../files/PLXNativePath.h"
#include "PLXFileReplace.h"
#include "PLXFiles.h"
#include "PLXIDOMImplementation.h"
#include "PLXISAXEntityResolver.h"
#include "PLXISAXErrorHandler.h"
#include "PLXISAXInputSource.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXXMLDocument.h"
#include "PLXXMLImplementation.h"
#include "PLXXMLInputSource.h"

// {4fccd8fb-40f5-407d-967b-4a17897e4907}
const IID IID_PLXIDOMNode = {
    0x4fccd8fb, 0x40f5, 0x407d, {0x96, 0x7b, 0x4a, 0x17, 0x89, 0x7e, 0x49, 0x07}};
// {149dcdeb-2c40-46ca-9e19-8099ed47d442}
const IID IID_PLXIDOMElement = {
    0x149dcdeb, 0x2c40, 0x46ca, {0x9e, 0x19, 0x80, 0x99, 0xed, 0x47, 0xd4, 0x42}};
// {b1aff5d2-9b0e-4c2e-a11b-f6cdbaf0acda}
const IID IID_PLXIDOMDocument = {
    0xb1aff5d2, 0x9b0e, 0x4c2e, {0xa1, 0x1b, 0xf6, 0xcd, 0xba, 0xf0, 0xac, 0xda}};
// {75af0b50-c648-43c9-99ff-af3bc799f851}
const IID IID_PLXIDOMDocumentType = {
    0x75af0b50, 0xc648, 0x43c9, {0x99, 0xff, 0xaf, 0x3b, 0xc7, 0x99, 0xf8, 0x51}};
// {0d4fa735-6599-4a0a-ad21-6cfaf4d72098}
const IID IID_PLXIDOMNodeList = {
    0x0d4fa735, 0x6599, 0x4a0a, {0xad, 0x21, 0x6c, 0xfa, 0xf4, 0xd7, 0x20, 0x98}};
// {f587df59-1243-4723-b37d-65393e651325}
const IID IID_PLXIDOMImplementation = {
    0xf587df59, 0x1243, 0x4723, {0xb3, 0x7d, 0x65, 0x39, 0x3e, 0x65, 0x13, 0x25}};
// {b7131a81-fd30-43ce-8790-16517f5d46d1}
const IID IID_PLXIXMLDOMDocumentBuilder = {
    0xb7131a81, 0xfd30, 0x43ce, {0x87, 0x90, 0x16, 0x51, 0x7f, 0x5d, 0x46, 0xd1}};
// {d00674a6-7c42-49a9-9519-f04d31552dc5}
const IID IID_PLXISAXEntityResolver = {
    0xd00674a6, 0x7c42, 0x49a9, {0x95, 0x19, 0xf0, 0x4d, 0x31, 0x55, 0x2d, 0xc5}};
// {f7eee4ab-1fd9-44ab-b6f7-fa899f4c42fc}
const IID IID_PLXISAXErrorHandler = {
    0xf7eee4ab, 0x1fd9, 0x44ab, {0xb6, 0xf7, 0xfa, 0x89, 0x9f, 0x4c, 0x42, 0xfc}};
// {bc64965f-18f2-497d-bd23-47b343583c62}
const IID IID_PLXIDOMAttr = {
    0xbc64965f, 0x18f2, 0x497d, {0xbd, 0x23, 0x47, 0xb3, 0x43, 0x58, 0x3c, 0x62}};
// {079b1365-44e3-4592-b546-19a39f380619}
const IID IID_PLXIDOMNamedNodeMap = {
    0x079b1365, 0x44e3, 0x4592, {0xb5, 0x46, 0x19, 0xa3, 0x9f, 0x38, 0x06, 0x19}};
// {5562fcf2-890a-4bef-8b67-b10acd4bc297}
const CLSID CLSID_XML4C_DOM = {
    0x5562fcf2, 0x890a, 0x4bef, {0x8b, 0x67, 0xb1, 0x0a, 0xcd, 0x4b, 0xc2, 0x97}};

namespace {

using plx_xml::Document;

// CaseIdentical and CaseOnlyDiffers both count as equal, so "TRUE" matches "true".
bool Equals(const PLXUnicodeString& iValue, const char* iExpected) {
  return iValue.CompareIgnoringCase(PLXUnicodeString(iExpected)) != PLXUnicodeString::CaseDifferent;
}

// Reads a "true"/"false" option value; false when it is neither.
bool ReadFlag(const PLXUnicodeString& iValue, bool& oFlag) {
  if (Equals(iValue, "true") || Equals(iValue, "1")) {
    oFlag = true;
  } else if (Equals(iValue, "false") || Equals(iValue, "0")) {
    oFlag = false;
  } else {
    // oFlag keeps its former value here, so callers must look at the result first.
    return false;
  }
  return true;
}

// Names and values are paired by position, in lists that are indexed from 1. For PLXDoValidation,
// "false" passes, "yes" gives E_INVALIDARG and "true" gives E_NOTIMPL. Names not listed here are
// ignored.
HRESULT CheckParseOptions(const PLXListValPLXUnicodeString& iNames,
                          const PLXListValPLXUnicodeString& iValues) {
  if (iNames.Size() != iValues.Size()) return E_INVALIDARG;
  for (int i = 1; i <= iNames.Size(); ++i) {
    bool flag = false;
    if (iNames[i] == "PLXDoValidation") {
      if (!ReadFlag(iValues[i], flag)) return E_INVALIDARG;
      if (flag) return E_NOTIMPL;
    } else if (iNames[i] == "PLXEnableNameSpaces") {
      if (!ReadFlag(iValues[i], flag)) return E_INVALIDARG;
    }
  }
  return S_OK;
}

// The defaults write UTF-8 without added line breaks or a byte order mark. encodingName points at
// a string literal and needs no owner; encoding and encodingName must change together, as
// ReadWriteOptions does from one table row.
struct WriteOptions {
  std::string indent;
  unsigned int flags = pugi::format_raw;
  pugi::xml_encoding encoding = pugi::encoding_utf8;
  const char* encodingName = "UTF-8";
};

HRESULT ReadWriteOptions(const PLXListValPLXUnicodeString& iNames,
                         const PLXListValPLXUnicodeString& iValues, WriteOptions& oOptions) {
  struct Encoding {
    const char* name;
    pugi::xml_encoding encoding;
    bool byteOrderMark;
  };
  // The plain names UTF-16 and UTF-32 stand for little-endian with a byte order mark. The LE and
  // BE names state the order themselves and get no mark.
  static const Encoding kEncodings[] = {
      {"UTF-8", pugi::encoding_utf8, false},        {"UTF-16", pugi::encoding_utf16_le, true},
      {"UTF-16LE", pugi::encoding_utf16_le, false}, {"UTF-16BE", pugi::encoding_utf16_be, false},
      {"UTF-32", pugi::encoding_utf32_le, true},    {"UTF-32LE", pugi::encoding_utf32_le, false},
      {"UTF-32BE", pugi::encoding_utf32_be, false},
  };
  if (iNames.Size() != iValues.Size()) return E_INVALIDARG;
  // Kept apart until the loop ends, because PLXIndentation assigns flags as a whole: a mark set by
  // an earlier PLXEncoding would be lost.
  bool byteOrderMark = false;
  for (int i = 1; i <= iNames.Size(); ++i) {
    const PLXUnicodeString& value = iValues[i];
    if (iNames[i] == "PLXIndentation") {
      const std::string digits = value.ConvertToUTF8();
      // Allowing one or two decimal digits and nothing else means that std::stoi can neither throw
      // nor overflow. "04" is read as 4, while "+4", " 4" and "100" are refused here and "17" by
      // the limit below.
      if (digits.empty() || digits.size() > 2 ||
          digits.find_first_not_of("0123456789") != std::string::npos) {
        return E_INVALIDARG;
      }
      const int spaces = std::stoi(digits);
      if (spaces > 16) return E_INVALIDARG;
      oOptions.indent.assign(static_cast<std::size_t>(spaces), ' ');
      // Set for 0 spaces too, so "0" replaces the raw format with line breaks that have no
      // indentation after them.
      oOptions.flags = pugi::format_indent;
    } else if (iNames[i] == "PLXEncoding") {
      const Encoding* chosen = nullptr;
      for (const Encoding& encoding : kEncodings) {
        // The whole name must match, so "UTF-16" does not pick UTF-16LE, and at most one row fits.
        if (Equals(value, encoding.name)) chosen = &encoding;
      }
      if (!chosen) return E_INVALIDARG;
      oOptions.encoding = chosen->encoding;
      oOptions.encodingName = chosen->name;
      byteOrderMark = chosen->byteOrderMark;
    }
  }
  if (byteOrderMark) oOptions.flags |= pugi::format_write_bom;
  return S_OK;
}

// The whole file at iPath in a buffer of pugixml's allocation function, which a document can
// take over; null when the file cannot be read.
void* ReadFileForParser(const PLXUnicodeString& iPath, std::size_t& oSize) {
  unsigned int descriptor = 0;
  if (FAILED(PLXFOpen(iPath.ConvertToUTF8().c_str(), "rb", &descriptor))) return nullptr;
  std::size_t size = 0;
  void* buffer = nullptr;
  if (SUCCEEDED(PLXFSize(descriptor, &size))) {
    // One byte more, so that an empty file still gets a buffer of its own.
    buffer = pugi::get_memory_allocation_function()(size + 1);
    std::size_t count = 0;
    // A short read counts as a failure, so the parser is not given bytes that were never filled
    // in.
    if (buffer && (FAILED(PLXFRead(descriptor, buffer, size, &count)) || count != size)) {
      // Must be the partner of the allocation function used above, since pugixml lets a program
      // replace the pair.
      pugi::get_memory_deallocation_function()(buffer);
      buffer = nullptr;
    }
  }
  // Reached with or without a buffer, so the descriptor is closed on each path after a successful
  // open.
  PLXFClose(descriptor);
  // The extra byte is not counted. The size is set even when null is returned, so callers have to
  // test the pointer.
  oSize = size;
  return buffer;
}

// Has no data members of its own; each call works from its arguments alone.
class Implementation final : public PLXIDOMImplementation {
 public:
  HRESULT CreateDocument(const PLXUnicodeString& iNamespaceURI,
                         const PLXUnicodeString& iQualifiedName,
                         const PLXIDOMDocumentType_var& iDoctype,
                         PLXIDOMDocument_var& oDocument) override {
    // Documents with a doctype are not supported; the refusal comes before anything is allocated.
    if (iDoctype) return E_NOTIMPL;
    const std::string name = plx_xml::ToUTF8(iQualifiedName);
    // The name is checked before the document exists, so this return has nothing to release.
    if (!plx_xml::IsXMLName(name)) return E_INVALIDARG;
    auto* document = new (std::nothrow) Document();
    if (!document) return E_OUTOFMEMORY;
    pugi::xml_node root = document->Tree().append_child(name.c_str());
    bool built = static_cast<bool>(root);
    if (built && !iNamespaceURI.IsEmpty()) {
      // The declaration follows the prefix of the root's name: "a:root" gets xmlns:a, and "root"
      // gets a plain xmlns.
      const std::size_t colon = name.find(':');
      const std::string attribute =
          colon == std::string::npos ? "xmlns" : "xmlns:" + name.substr(0, colon);
      built = root.append_attribute(attribute.c_str())
                  .set_value(plx_xml::ToUTF8(iNamespaceURI).c_str());
    }
    if (built) oDocument = static_cast<PLXBaseUnknown*>(document);
    // Drops the creation reference. On success oDocument holds its own and keeps the document
    // alive; otherwise this call frees it. It must come after the assignment above.
    document->Release();
    return built ? S_OK : E_OUTOFMEMORY;
  }

  // The feature name is matched without regard to case and the version exactly; an empty version
  // accepts either one. "core" with "2.0" is true, "Core" with "3.0" is false, and both return
  // S_OK.
  HRESULT HasFeature(const PLXUnicodeString& iFeature, const PLXUnicodeString& iVersion,
                     bool& oHasFeature) override {
    oHasFeature = (Equals(iFeature, "Core") || Equals(iFeature, "XML")) &&
                  (iVersion.IsEmpty() || iVersion == "1.0" || iVersion == "2.0");
    return S_OK;
  }
};

// The parse methods check the options before they touch the input, and assign oDocument only after
// a successful load.
class Builder final : public PLXIXMLDOMDocumentBuilder {
 public:
  HRESULT Parse(const PLXUnicodeString& iPath, PLXIDOMDocument_var& oDocument,
                const PLXListValPLXUnicodeString& iOptionNames,
                const PLXListValPLXUnicodeString& iOptionValues, const PLXISAXEntityResolver_var&,
                const PLXISAXErrorHandler_var& iErrorHandler) override {
    const HRESULT checked = CheckParseOptions(iOptionNames, iOptionValues);
    if (FAILED(checked)) return checked;
    std::size_t size = 0;
    void* buffer = ReadFileForParser(iPath, size);
    if (!buffer) {
      plx_xml::ReportFatal(iErrorHandler, "The file cannot be read", iPath, 0, 0);
      return E_FAIL;
    }
    auto* document = new (std::nothrow) Document();
    if (!document) {
      // No document has taken the buffer yet, so it is still this method's to free.
      pugi::get_memory_deallocation_function()(buffer);
      return E_OUTOFMEMORY;
    }
    std::string message;
    std::ptrdiff_t offset = 0;
    // From here on the buffer belongs to the document, whether the load succeeds or not, and must
    // not be freed here.
    const bool loaded = document->LoadOwned(buffer, size, message, offset);
    if (loaded) {
      oDocument = static_cast<PLXBaseUnknown*>(document);
    } else if (iErrorHandler) {
      // The parse rewrote its buffer: the place of the fault is found in the file's bytes.
      std::vector<char> bytes;
      // If the second read fails, line and column stay 0, which reports the fault without a place.
      int line = 0;
      int column = 0;
      if (plx_xml::ReadFile(iPath, bytes)) {
        plx_xml::Position(bytes.empty() ? "" : bytes.data(), bytes.size(), offset, line, column);
      }
      plx_xml::ReportFatal(iErrorHandler, message, iPath, line, column);
    }
    document->Release();
    return loaded ? S_OK : E_FAIL;
  }

  HRESULT ParseBuffer(const char* iBytes, std::size_t iSize, const PLXUnicodeString& iSystemId,
                      PLXIDOMDocument_var& oDocument,
                      const PLXListValPLXUnicodeString& iOptionNames,
                      const PLXListValPLXUnicodeString& iOptionValues,
                      const PLXISAXEntityResolver_var&,
                      const PLXISAXErrorHandler_var& iErrorHandler) override {
    const HRESULT checked = CheckParseOptions(iOptionNames, iOptionValues);
    if (FAILED(checked)) return checked;
    // Null with size 0 is let through as empty input and left to the parser to judge.
    if (!iBytes && iSize > 0) return E_INVALIDARG;
    return Load(iBytes, iSize, pugi::encoding_auto, iSystemId, oDocument, iErrorHandler);
  }

  HRESULT ParseInputSource(const PLXISAXInputSource_var& iSource, PLXIDOMDocument_var& oDocument,
                           const PLXListValPLXUnicodeString& iOptionNames,
                           const PLXListValPLXUnicodeString& iOptionValues,
                           const PLXISAXEntityResolver_var&,
                           const PLXISAXErrorHandler_var& iErrorHandler) override {
    const HRESULT checked = CheckParseOptions(iOptionNames, iOptionValues);
    if (FAILED(checked)) return checked;
    // Bytes, Encoding and SystemId are called on the concrete class, so another implementation of
    // the interface is refused, as is a null source.
    auto* source = dynamic_cast<plx_xml::InputSource*>(static_cast<PLXISAXInputSource*>(iSource));
    if (!source) return E_INVALIDARG;
    return Load(source->Bytes().data(), source->Bytes().size(), source->Encoding(),
                source->SystemId(), oDocument, iErrorHandler);
  }

  HRESULT GetDOMImplementation(PLXIDOMImplementation_var& oImplementation) override {
    return plx_xml::HandOver(plx_xml::NewImplementation(), oImplementation);
  }

  // The document is serialised in memory before the file is touched, so a wrong option or a
  // foreign document leaves the file on disk as it was. An empty native path and a failed
  // replacement both give E_FAIL.
  HRESULT Write(const PLXIDOMDocument_var& iDocument, const PLXUnicodeString& iPath,
                const PLXListValPLXUnicodeString& iOptionNames,
                const PLXListValPLXUnicodeString& iOptionValues) override {
    std::string bytes;
    const HRESULT serialised = WriteToBuffer(iDocument, bytes, iOptionNames, iOptionValues);
    if (FAILED(serialised)) return serialised;
    const std::string path = plx_files::NativePath(iPath.ConvertToUTF8().c_str());
    // The file is either the old one or the whole new one.
    return !path.empty() && PLXReplaceFile(path.c_str(), bytes.data(), bytes.size(), nullptr,
                                           nullptr) == S_OK
               ? S_OK
               : E_FAIL;
  }

  HRESULT WriteToBuffer(const PLXIDOMDocument_var& iDocument, std::string& oBytes,
                        const PLXListValPLXUnicodeString& iOptionNames,
                        const PLXListValPLXUnicodeString& iOptionValues) override {
    // Save is called on the concrete Document, so null and documents of other classes end in
    // E_INVALIDARG.
    auto* document = dynamic_cast<Document*>(static_cast<PLXIDOMDocument*>(iDocument));
    if (!document) return E_INVALIDARG;
    WriteOptions options;
    const HRESULT read = ReadWriteOptions(iOptionNames, iOptionValues, options);
    if (FAILED(read)) return read;
    std::string bytes;
    plx_xml::StringWriter writer(bytes);
    document->Save(writer, options.indent.c_str(), options.flags, options.encoding,
                   options.encodingName);
    // Moved only at the end, so oBytes keeps its former content when the document or an option is
    // refused.
    oBytes = std::move(bytes);
    return S_OK;
  }

 private:
  // Shared by the parse methods whose input is already in memory. The bytes stay with the caller
  // and must last until this returns, since a failure is located in them.
  static HRESULT Load(const char* iBytes, std::size_t iSize, pugi::xml_encoding iEncoding,
                      const PLXUnicodeString& iSystemId, PLXIDOMDocument_var& oDocument,
                      const PLXISAXErrorHandler_var& iErrorHandler) {
    auto* document = new (std::nothrow) Document();
    if (!document) return E_OUTOFMEMORY;
    std::string message;
    std::ptrdiff_t offset = 0;
    const bool loaded = document->Load(iBytes, iSize, message, offset, iEncoding);
    if (loaded) {
      oDocument = static_cast<PLXBaseUnknown*>(document);
    } else {
      int line = 0;
      int column = 0;
      // The input is const and still holds the original bytes, so the offset can be used on it
      // directly; Parse has to read its file again for this.
      plx_xml::Position(iBytes, iSize, offset, line, column);
      plx_xml::ReportFatal(iErrorHandler, message, iSystemId, line, column);
    }
    document->Release();
    return loaded ? S_OK : E_FAIL;
  }
};

}  // namespace

// A null handler is allowed and drops the report, so callers need no test of their own.
void plx_xml::ReportFatal(const PLXISAXErrorHandler_var& iHandler, const std::string& iMessage,
                          const PLXUnicodeString& iSystemId, int iLine, int iColumn) {
  if (!iHandler) return;
  PLXUnicodeString message;
  message.BuildFromUTF8(iMessage.data(), iMessage.size());
  iHandler->FatalError(message, iSystemId, iLine, iColumn);
}

// Succeeds only when the whole file was read. After a failure oBytes may already be resized and
// partly filled, so use it only when this returns true.
bool plx_xml::ReadFile(const PLXUnicodeString& iPath, std::vector<char>& oBytes) {
  unsigned int descriptor = 0;
  if (FAILED(PLXFOpen(iPath.ConvertToUTF8().c_str(), "rb", &descriptor))) return false;
  std::size_t size = 0;
  bool read = SUCCEEDED(PLXFSize(descriptor, &size));
  if (read) {
    oBytes.resize(size);
    std::size_t count = 0;
    // An empty file passes with count and size both 0.
    read = SUCCEEDED(PLXFRead(descriptor, oBytes.data(), size, &count)) && count == size;
  }
  PLXFClose(descriptor);
  return read;
}

void plx_xml::Position(const char* iBytes, std::size_t iSize, std::ptrdiff_t iOffset, int& oLine,
                       int& oColumn) {
  oLine = 0;
  oColumn = 0;
  // An offset equal to the size is accepted, for a fault found at the end of the input.
  if (!iBytes || iOffset < 0 || static_cast<std::size_t>(iOffset) > iSize) return;
  oLine = 1;
  oColumn = 1;
  for (std::ptrdiff_t i = 0; i < iOffset; ++i) {
    if (iBytes[i] == '\n') {
      ++oLine;
      oColumn = 1;
    } else {
      ++oColumn;
    }
  }
}

// Returns null when memory runs out; otherwise the caller receives the creation reference, which
// GetDOMImplementation passes to HandOver.
PLXBaseUnknown* plx_xml::NewImplementation() {
  RegisterInterfaces();
  return new (std::nothrow) Implementation();
}

HRESULT CreatePLXIXMLDOMDocumentBuilder(PLXIXMLDOMDocumentBuilder_var& oBuilder,
                                        const CLSID& iClassId) {
  // This is the one class id served; with another one oBuilder is left untouched.
  if (!(iClassId == CLSID_XML4C_DOM)) return E_FAIL;
  plx_xml::RegisterInterfaces();
  auto* builder = new (std::nothrow) Builder();
  if (!builder) return E_OUTOFMEMORY;
  oBuilder = static_cast<PLXBaseUnknown*>(builder);
  builder->Release();
  // The assignment from PLXBaseUnknown decides the result: if it left oBuilder empty, the release
  // above has already dropped the builder.
  return oBuilder ? S_OK : E_FAIL;
}
