// Arbitrary bytes through the platform's scrambling service and the parsers that read its
// output. The bytes must scramble and unscramble back to themselves at the same length; taken
// as a scrambled file they are unscrambled and handed, as the library's XML services do, to
// the DOM builder and a SAX reader as text (UTF-8 or, after FF FE, UTF-16 with any byte count)
// and as bytes; and they are decoded as Base64. Nothing may crash, and a parse that succeeds
// must give a document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "MRVSysScramblingFactory.h"
#include "PLXCodePage.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "PLXXMLDOM.h"

namespace {

void Check(bool iCondition) {
  if (!iCondition) std::abort();
}

// The text the library's XML services make of unscrambled bytes, by their byte-order mark.
PLXUnicodeString Decode(const std::string& iBytes) {
  PLXUnicodeString text;
  if (iBytes.size() >= 2 && iBytes.compare(0, 2, "\xFF\xFE") == 0) {
    const std::size_t units = (iBytes.size() - 2) / 2;
    std::u16string wide(units, u'\0');
    for (std::size_t i = 0; i < units; ++i) {
      wide[i] = static_cast<char16_t>(static_cast<unsigned char>(iBytes[2 + 2 * i]) |
                                      static_cast<unsigned char>(iBytes[3 + 2 * i]) << 8);
    }
    text.BuildFromUTF16(wide.data(), wide.size());
  } else if (iBytes.size() >= 3 && iBytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    text.BuildFromUTF8(iBytes.data() + 3, iBytes.size() - 3);
  } else {
    text.BuildFromUTF8(iBytes.data(), iBytes.size());
  }
  return text;
}

void ParseSource(PLXIXMLDOMDocumentBuilder_var& ioBuilder, PLXISAXXMLReader_var& ioReader,
                 const PLXISAXInputSource_var& iSource) {
  Check(static_cast<bool>(iSource));
  const PLXListValPLXUnicodeString none;
  PLXIDOMDocument_var document;
  const HRESULT result = ioBuilder->ParseInputSource(
      iSource, document, none, none, PLXISAXEntityResolver_var(), PLXISAXErrorHandler_var());
  Check(SUCCEEDED(result) == static_cast<bool>(document));
  if (document) {
    PLXIDOMElement_var root;
    Check(document->GetDocumentElement(root) == S_OK && root);
    PLXIDOMNamedNodeMap_var attributes;
    Check(root->GetAttributes(attributes) == S_OK && attributes);
    int length = 0;
    attributes->GetLength(length);
    for (int i = 0; i < length; ++i) {
      PLXIDOMNode_var attribute;
      PLXUnicodeString value;
      Check(attributes->Item(i, attribute) == S_OK && attribute);
      Check(attribute->GetNodeValue(value) == S_OK);
    }
  }
  Check(SUCCEEDED(ioReader->Parse(iSource)) == SUCCEEDED(result));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  if (iSize > 65536) return 0;
  const std::string input(reinterpret_cast<const char*>(iData), iSize);

  MRVSysScrambler* made = nullptr;
  Check(MRVSysScramblingFactory::GetInstance(made, MRVSysScramblingFactory::FileScrambling) ==
        S_OK);
  std::unique_ptr<MRVSysScrambler> scrambler(made);
  std::string bytes = input;
  Check(scrambler->Scramble(bytes.data(), bytes.size(), MRVSysXMLScramblingKey) == S_OK);
  Check(bytes.size() == input.size());
  Check(scrambler->Unscramble(bytes.data(), bytes.size(), MRVSysXMLScramblingKey) == S_OK);
  Check(bytes == input);

  // The input as a scrambled file.
  Check(scrambler->Unscramble(bytes.data(), bytes.size(), MRVSysXMLScramblingKey) == S_OK);

  PLXIXMLSAX2Factory_var factory;
  Check(CreatePLXIXMLSAX2Factory(factory, CLSID_XML4C_SAX) == S_OK);
  PLXIXMLDOMDocumentBuilder_var builder;
  Check(CreatePLXIXMLDOMDocumentBuilder(builder, CLSID_XML4C_DOM) == S_OK);
  PLXISAXXMLReader_var reader;
  Check(factory->CreateXMLReader(reader) == S_OK);
  const std::string* const candidates[] = {&bytes, &input};
  for (const std::string* candidate : candidates) {
    PLXISAXInputSource_var source;
    Check(factory->CreateInputSourceFromText(Decode(*candidate), PLXUnicodeString(), source) ==
          S_OK);
    ParseSource(builder, reader, source);
    Check(factory->CreateInputSourceFromBytes(candidate->data(), candidate->size(),
                                              PLXUnicodeString("fuzz"), source) == S_OK);
    ParseSource(builder, reader, source);
  }

  unsigned char* decoded = nullptr;
  std::size_t count = 0;
  const HRESULT result = PLXCodePage::ConvertFromBase64(input.c_str(), decoded, count);
  Check(SUCCEEDED(result) || (!decoded && count == 0));
  if (decoded) {
    PLXString again;
    Check(PLXCodePage::ConvertToBase64(decoded, count, again) == S_OK);
  }
  delete[] decoded;
  return 0;
}
