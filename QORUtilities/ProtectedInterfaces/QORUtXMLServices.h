/// @file
/// XML documents for the application's configuration code: parsing texts and files into DOM
/// documents of the platform, with one process-wide cache of the documents loaded by path and a
/// fallback for files kept in the platform's scrambled form; reading those documents (children by
/// tag, attributes as typed values with defaults); and a flat template format of tagged values.
#pragma once

#include "PLXMathDirection.h"
#include "PLXMathPointf.h"
#include "PLXMathVectorf.h"
#include "PLXTypes.h"
#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

class PLXIDOMDocument_var;
class PLXIDOMElement_var;
class PLXIDOMNode_var;
class PLXISAXInputSource_var;
class PLXListValPLXBaseUnknown_var;
class PLXListValPLXUnicodeString;

class ExportedByQORUtGeneral QORUtXMLServices {
 public:
  QORUtXMLServices() = delete;

  // ---- Documents and the document cache ----

  /// Parses iXMLText from memory into a new document, which is not cached. Returns true when the
  /// parse gave a document; oDocument is written only then. The empty text gives false.
  static bool CreateXMLDocumentFromString(const PLXUnicodeString& iXMLText,
                                          PLXIDOMDocument_var& oDocument);

  /// The document of the file at iPath: from the cache when an entry exists under exactly this
  /// text (and the debug variable "XMLServices: Disable XML Caching" is false), without looking at
  /// the file; otherwise parsed from the file, or from its unscrambled content when the file is
  /// not plain XML, and stored in the cache under iPath. S_OK with oDocument set, or E_FAIL with
  /// oDocument unchanged and no cache entry added.
  static HRESULT GetDocumentFromPath(const PLXUnicodeString& iPath, PLXIDOMDocument_var& oDocument);
  /// The same operation as GetDocumentFromPath.
  static HRESULT GetCachedDocumentFromPath(const PLXUnicodeString& iPath,
                                           PLXIDOMDocument_var& oDocument);

  /// Empties the cache, releasing its documents; later loads parse their files again.
  static void ClearXMLDocumentCache();
  /// In the development stage only: erases every cache entry whose path contains iSearchStr in
  /// any mix of letter case, printing "\\tErasing \<path\> from cache" for each. A text of 3
  /// characters or fewer raises the library's assertion first. Does nothing outside the
  /// development stage.
  static void EraseFilesFromCache(const PLXUnicodeString& iSearchStr);

  /// An input source over the unscrambled text of the file at iPath. S_OK with oInputSource set,
  /// else E_FAIL. A file that cannot be unscrambled still gives a source, over the empty text.
  static HRESULT CreateInputSourceFromScrambledXML(const PLXUnicodeString& iPath,
                                                   PLXISAXInputSource_var& oInputSource);
  /// The text of the scrambled file at iPath, decoded by its byte-order mark (FF FE: UTF-16
  /// little-endian; EF BB BF or none: UTF-8); the empty text when the file cannot be read or
  /// unscrambled.
  static PLXUnicodeString UnscrambleXmlData(const PLXUnicodeString& iPath);

  // ---- Element access ----
  // Names and attribute values match ignoring letter case; only the direct children of the node
  // are searched, and only elements are candidates. Searches answer false for a null node and
  // leave their output unchanged when they answer false.

  /// The first child element named iTag.
  static bool GetChildNode(const PLXIDOMNode_var& iNode, const PLXUnicodeString& iTag,
                           PLXIDOMNode_var& oChild);
  /// The first child element named iTag whose attribute iAttrName holds iAttrValue.
  static bool GetChildNode(const PLXIDOMNode_var& iNode, const PLXUnicodeString& iTag,
                           const PLXUnicodeString& iAttrName, const PLXUnicodeString& iAttrValue,
                           PLXIDOMNode_var& oChild);
  /// Appends every child element named iTag whose attribute iAttrName holds iAttrValue, in
  /// document order; returns whether ioChildren holds at least one element afterwards.
  static bool GetChildNodes(const PLXIDOMNode_var& iNode, const PLXUnicodeString& iTag,
                            const PLXUnicodeString& iAttrName, const PLXUnicodeString& iAttrValue,
                            PLXListValPLXBaseUnknown_var& ioChildren);
  /// The text of the first child element named iTag, when that child starts with a text node.
  static bool GetChildNodeValue(const PLXIDOMNode_var& iNode, const PLXUnicodeString& iTag,
                                PLXUnicodeString& oValue);
  /// The first child of iNode that is an element.
  static bool GetFirstChildElement(const PLXIDOMNode_var& iNode, PLXIDOMNode_var& oChild);
  /// The text of iNode: its first child's when that is a text node, its own value when it has no
  /// child; false when its first child is anything else.
  static bool GetNodeText(const PLXIDOMNode_var& iNode, PLXUnicodeString& oText);
  /// The one element named iTag (exact case) anywhere in iDocument: S_OK, or E_FAIL with
  /// oElement unchanged when there is none or more than one.
  static HRESULT GetOneDOMElement(const PLXIDOMDocument_var& iDocument,
                                  const PLXUnicodeString& iTag, PLXIDOMElement_var& oElement);

  // ---- Attributes ----
  // A missing attribute and an empty one count as absent. Numbers are read with the C
  // runtime's scan under the "C" numeric locale, whatever the user's locale; a leading number is
  // enough ("12abc" reads 12). A null element raises the platform's null-handle error.

  /// True with the value copied to oValue when the attribute is present; otherwise false and
  /// oValue unchanged.
  static bool GetAttributeIfExists(const PLXIDOMElement_var& iElement,
                                   const PLXUnicodeString& iAttrName, PLXUnicodeString& oValue);
  /// The attribute's text, or iDefault.
  static PLXUnicodeString GetStringFromNodeAttr(const PLXIDOMElement_var& iElement,
                                                const PLXUnicodeString& iAttrName,
                                                const PLXUnicodeString& iDefault);
  /// "true" gives true and "false" false; another text gives true only when it reads as the
  /// number 1. iDefault when the attribute is absent.
  static bool GetBoolFromNodeAttr(const PLXIDOMElement_var& iElement,
                                  const PLXUnicodeString& iAttrName, bool iDefault);
  /// The attribute read as "\%d"; iDefault when absent or not a number.
  static int GetIntFromNodeAttr(const PLXIDOMElement_var& iElement,
                                const PLXUnicodeString& iAttrName, int iDefault);
  /// The attribute read as "\%f"; iDefault when absent or not a number.
  static float GetFloatFromNodeAttr(const PLXIDOMElement_var& iElement,
                                    const PLXUnicodeString& iAttrName, float iDefault);
  /// The direction of the three numbers of the attribute (numbers not read count as 0): kept as
  /// read when already of unit length, (1, 0, 0) when all are 0, else brought to unit length.
  /// iDefault when the attribute is absent or a number is infinite or not a number.
  static PLXMathDirection GetDirFromNodeAttr(const PLXIDOMElement_var& iElement,
                                             const PLXUnicodeString& iAttrName,
                                             const PLXMathDirection& iDefault);
  /// The three numbers of the attribute as a point; numbers not read stay 0.
  static PLXMathPointf GetPointFromNodeAttr(const PLXIDOMElement_var& iElement,
                                            const PLXUnicodeString& iAttrName);
  /// The three numbers of the attribute as a vector; numbers not read stay 0.
  static PLXMathVectorf GetVecFromNodeAttr(const PLXIDOMElement_var& iElement,
                                           const PLXUnicodeString& iAttrName);

  // ---- Templates of tagged values ----

  /// "\<iTag\>iValue\</iTag\>", without escaping.
  static PLXUnicodeString BuildTemplateXML(const PLXUnicodeString& iValue,
                                           const PLXUnicodeString& iTag);
  /// The text between the first "\<iTag\>" of iText and the first "\</iTag\>" after it (exact
  /// case), or the empty text when either is missing. *oFound (when given) tells whether both were
  /// found.
  static PLXUnicodeString RetrieveXMLData(const PLXUnicodeString& iText,
                                          const PLXUnicodeString& iTag, bool* oFound = nullptr);
  /// Appends the value of iTag of each text of iTexts, in order, skipping the empty ones; so
  /// positions in ioValues need not follow positions in iTexts.
  static void RetrieveXMLData(const PLXListValPLXUnicodeString& iTexts,
                              const PLXUnicodeString& iTag, PLXListValPLXUnicodeString& ioValues);
  /// Appends the lines of the text file at iPath, line ends kept, in order. S_OK, or E_FAIL for
  /// an empty path or a file that cannot be opened.
  static HRESULT ReadTemplate(const PLXUnicodeString& iPath, PLXListValPLXUnicodeString& ioLines);
};
