// qorut xml: loads an XML file through the library's document cache (plain or scrambled) and
// shows the one element of a tag with its attributes, or one attribute as each typed getter
// reads it. The tour's step shows a second load answered by the cache.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "PLXMathDirection.h"
#include "PLXMathPointf.h"
#include "PLXMathVectorf.h"
#include "PLXUnicodeString.h"
#include "PLXXMLDOM.h"
#include "QORUtXMLServices.h"
#include "QorutCommands.h"
#include "QorutInput.h"
#include "QorutRuns.h"
#include "QorutXmlCommands.h"

// Shows what the library's XML services make of one file. QorutRunXml sorts the arguments, checks
// the file's kind and size, loads it through the document cache and looks up the single element of
// the tag. It then hands over to ShowAttributes for a whole element or to ShowTypedReads for one
// attribute. TourXml uses the same services on a small file it writes itself, and clears the
// process-wide cache to show the difference between a cached and a fresh load.
const char* const QorutXmlSummary =
    "shows the one element of a tag in an XML file, or one attribute";
const char* const QorutXmlHelp =
    "usage: qorut xml FILE TAG [ATTRIBUTE] [--max-input BYTES]\n"
    "\n"
    "Loads FILE as the library loads every XML document by path: through the process's\n"
    "document cache, parsed as XML or, when it is not, unscrambled first (files written by\n"
    "\"qorut scramble\"; UTF-8 or, after an FF FE byte-order mark, UTF-16). Then it finds the\n"
    "one element named TAG (exact case) anywhere in the document, as GetOneDOMElement does; a\n"
    "document with no such element or with more than one is an error.\n"
    "\n"
    "Without ATTRIBUTE it prints the element's tag and its attributes in document order, one\n"
    "a line as name = \"value\". With ATTRIBUTE it prints that attribute as each typed getter\n"
    "reads it: string, bool, int, float, point, vector and direction. Numbers are read with a\n"
    "point as decimal separator whatever the locale, and a leading number is enough (12abc\n"
    "reads as 12). An attribute that is missing or empty is an error.\n"
    "\n"
    "FILE must be a regular file (not a folder, a pipe or a device).\n" QORUT_MAX_INPUT_HELP("64M")
    "\n"
    "Exit status: 0 when shown, 1 when the file does not load, the element is not the only one\n"
    "of its tag or the attribute is absent, 2 for a command line that cannot be used.\n"
    "\n"
    "  qorut xml settings.xml Units length     prints how the getters read <Units length=...>\n";

namespace {

// Six significant digits are printed, so 1234567 gives 1.23457e+06. A float widened to double
// still reads well: 0.1f shows as 0.1, without the digits that the widening brings out.
std::string Number(double iValue) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", iValue);
  return text;
}

std::string Triple(double iX, double iY, double iZ) {
  return "(" + Number(iX) + ", " + Number(iY) + ", " + Number(iZ) + ")";
}

// How many elements named iTag the document holds.
int CountElements(const PLXIDOMDocument_var& iDocument, const PLXUnicodeString& iTag) {
  PLXIDOMNodeList_var elements;
  int length = 0;
  // A failed lookup counts as 0 elements, so the caller then says that the tag was not found.
  if (FAILED(iDocument->GetElementsByTagName(iTag, elements)) || !elements ||
      FAILED(elements->GetLength(length)))
    return 0;
  return length;
}

void ShowAttributes(const PLXIDOMElement_var& iElement, std::ostream& oOut) {
  PLXUnicodeString tag;
  iElement->GetTagName(tag);
  oOut << "<" << QorutVisible(tag) << ">\n";
  PLXIDOMNamedNodeMap_var attributes;
  int length = 0;
  // When the attributes cannot be had, the tag line stays alone; "(no attributes)" is kept for an
  // element whose list was read and is empty.
  if (FAILED(iElement->GetAttributes(attributes)) || !attributes ||
      FAILED(attributes->GetLength(length)))
    return;
  for (int i = 0; i < length; ++i) {
    PLXIDOMNode_var node;
    if (FAILED(attributes->Item(i, node))) continue;
    // The list gives plain nodes; name and value are asked of the attribute interface, and an
    // entry that does not yield one is skipped.
    const PLXIDOMAttr_var attribute(node);
    if (!attribute) continue;
    PLXUnicodeString name;
    PLXUnicodeString value;
    attribute->GetName(name);
    attribute->GetValue(value);
    oOut << "  " << QorutVisible(name) << " = \"" << QorutVisible(value) << "\"\n";
  }
  if (length == 0) oOut << "  (no attributes)\n";
}

// Reads the same text once per getter, each with a neutral default. The caller has made sure that
// the attribute exists and is not empty, so a default shown here comes from the text and not from
// a missing attribute.
void ShowTypedReads(const PLXIDOMElement_var& iElement, const PLXUnicodeString& iName,
                    std::ostream& oOut) {
  const PLXMathPointf point = QORUtXMLServices::GetPointFromNodeAttr(iElement, iName);
  const PLXMathVectorf vector = QORUtXMLServices::GetVecFromNodeAttr(iElement, iName);
  const PLXMathDirection direction =
      QORUtXMLServices::GetDirFromNodeAttr(iElement, iName, PLXMathDirection());
  oOut << "  string     \""
       << QorutVisible(QORUtXMLServices::GetStringFromNodeAttr(iElement, iName, "")) << "\"\n"
       << "  bool       "
       << (QORUtXMLServices::GetBoolFromNodeAttr(iElement, iName, false) ? "true" : "false") << "\n"
       << "  int        " << QORUtXMLServices::GetIntFromNodeAttr(iElement, iName, 0)
       << "  (0 when not a number)\n"
       << "  float      "
       << Number(static_cast<double>(QORUtXMLServices::GetFloatFromNodeAttr(iElement, iName, 0.0f)))
       << "  (0 when not a number)\n"
       << "  point      "
       << Triple(static_cast<double>(point.x), static_cast<double>(point.y),
                 static_cast<double>(point.z))
       << "\n"
       << "  vector     "
       << Triple(static_cast<double>(vector.x), static_cast<double>(vector.y),
                 static_cast<double>(vector.z))
       << "\n"
       << "  direction  " << Triple(direction.GetX(), direction.GetY(), direction.GetZ())
       << "  (1, 0, 0 when it has no direction)\n";
}

}  // namespace

int QorutRunXml(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  // Arguments that are not part of --max-input are collected here in order, so that the option may
  // stand before, between or after them.
  std::vector<char*> operands;
  std::size_t limit = kQorutDefaultMaxXmlInput;
  for (std::size_t i = 0; i < iArgs.size(); ++i) {
    const int taken = QorutTakeMaxInput("xml", iArgs, i, limit, oErr);
    if (taken < 0) return kExitUsage;
    if (taken == 0) operands.push_back(iArgs[i]);
  }
  if (operands.size() < 2 || operands.size() > 3)
    return QorutUsageError(oErr, "xml", "expects a file, a tag and at most one attribute");
  // From here on iArgs views the operands vector: 0 is the file, 1 the tag, 2 the attribute if
  // given. The vector must not grow or go away while the span is in use.
  iArgs = operands;
  const PLXUnicodeString path(iArgs[0]);
  const PLXUnicodeString tag(iArgs[1]);
  // The document is read whole: only a regular file, and only up to the limit.
  struct stat status {};
  // stat follows links, so a link to a regular file is accepted. A path on which stat fails passes
  // this check and the next one, and the load below reports it.
  if (::stat(iArgs[0], &status) == 0 && !S_ISREG(status.st_mode)) {
    oErr << "qorut xml: " << QorutVisible(path)
         << (S_ISDIR(status.st_mode) ? " is a folder\n" : " is not a regular file\n");
    return kExitFailure;
  }
  // The size is looked at before loading, so an oversized file is refused without being read. A
  // file of exactly the limit still passes.
  if (::stat(iArgs[0], &status) == 0 && static_cast<std::size_t>(status.st_size) > limit) {
    oErr << "qorut xml: " << QorutVisible(path) << " is larger than the limit of " << limit
         << " bytes; --max-input raises it\n";
    return kExitFailure;
  }

  PLXIDOMDocument_var document;
  if (FAILED(QORUtXMLServices::GetDocumentFromPath(path, document))) {
    oErr << "qorut xml: " << QorutVisible(path)
         << " does not load: it cannot be read, or it is neither well-formed XML nor a scrambled "
            "XML file\n";
    return kExitFailure;
  }
  PLXIDOMElement_var element;
  // The lookup fails both for no element and for several, without telling which. The elements are
  // therefore counted afterwards, just to choose the message.
  if (FAILED(QORUtXMLServices::GetOneDOMElement(document, tag, element))) {
    const int count = CountElements(document, tag);
    oErr << "qorut xml: " << QorutVisible(path);
    if (count == 0)
      oErr << " has no element <" << QorutVisible(tag)
           << "> (tags are matched with their exact case)\n";
    else
      oErr << " has " << count << " elements <" << QorutVisible(tag)
           << ">; the tag must name exactly one\n";
    return kExitFailure;
  }
  if (iArgs.size() == 2) {
    ShowAttributes(element, oOut);
    return kExitSuccess;
  }
  const PLXUnicodeString name(iArgs[2]);
  PLXUnicodeString value;
  // Stopping here keeps the getters' defaults from being printed as if they had been read from the
  // file.
  if (!QORUtXMLServices::GetAttributeIfExists(element, name, value)) {
    oErr << "qorut xml: <" << QorutVisible(tag) << "> has no attribute " << QorutVisible(name)
         << ", or it is empty; the getters would give their defaults\n";
    return kExitFailure;
  }
  oOut << "<" << QorutVisible(tag) << " " << QorutVisible(name) << "=\"" << QorutVisible(value)
       << "\"> reads as\n";
  ShowTypedReads(element, name, oOut);
  return kExitSuccess;
}

void TourXml(std::ostream& oOut) {
  const std::string pattern = QorutMakeTemporaryFolder("qorut-tour-xml-");
  if (pattern.empty()) {
    oOut << "  no temporary folder could be made; step skipped\n";
    return;
  }
  const std::filesystem::path folder(pattern);
  const std::string path = (folder / "units.xml").string();
  // Writes the whole document anew with the given length. The error text is dropped; for the first
  // write, the load that follows shows whether a usable file is there.
  const auto write = [&path](const char* iLength) {
    std::string ignored;
    QorutReplaceFile(path,
                     std::string("<settings><Units length=\"") + iLength +
                         "\" origin=\"0 0 1.5\"/></settings>\n",
                     ignored);
  };
  const auto length = [](const PLXIDOMDocument_var& iDocument) {
    PLXIDOMElement_var units;
    // The question mark stands both for a document without exactly one Units element and, as the
    // getter's default below, for a missing length, so the tour prints a line in either case.
    if (FAILED(QORUtXMLServices::GetOneDOMElement(iDocument, "Units", units)))
      return std::string("?");
    return QORUtXMLServices::GetStringFromNodeAttr(units, "length", "?").ConvertToUTF8();
  };

  write("mm");
  const PLXUnicodeString xmlPath(path.c_str());
  PLXIDOMDocument_var first;
  if (FAILED(QORUtXMLServices::GetDocumentFromPath(xmlPath, first))) {
    oOut << "  " << path << " could not be written or loaded; step skipped\n";
    return;
  }
  oOut << "  GetDocumentFromPath(\"" << path << "\") parses the file:\n"
       << "    <Units length=\"" << length(first) << "\">\n";
  // The file has to change between the two loads. With the same content, a cached answer and a
  // fresh parse would show the same length; now the cache still gives "mm".
  write("inch");
  PLXIDOMDocument_var second;
  QORUtXMLServices::GetDocumentFromPath(xmlPath, second);
  oOut << "  The file now says length=\"inch\", but a second load is answered by the cache,\n"
       << "  without reading the file: "
       << (second == first ? "the same document" : "another document") << ", length=\""
       << length(second) << "\"\n";
  // The cache did not notice the changed file, so it has to be emptied before the third load can
  // show "inch". The variables first and second keep the old document.
  QORUtXMLServices::ClearXMLDocumentCache();
  PLXIDOMDocument_var third;
  QORUtXMLServices::GetDocumentFromPath(xmlPath, third);
  oOut << "  After ClearXMLDocumentCache() the file is parsed again: length=\"" << length(third)
       << "\"\n";
  PLXIDOMElement_var units;
  if (SUCCEEDED(QORUtXMLServices::GetOneDOMElement(third, "Units", units))) {
    // The three numbers in the attribute become x, y and z, printed as (0, 0, 1.5).
    const PLXMathPointf origin = QORUtXMLServices::GetPointFromNodeAttr(units, "origin");
    oOut << "  GetPointFromNodeAttr(origin=\"0 0 1.5\") gives "
         << Triple(static_cast<double>(origin.x), static_cast<double>(origin.y),
                   static_cast<double>(origin.z))
         << "\n";
  }
  // The third load filled the cache again; clearing it leaves no entry behind for a file that is
  // about to be deleted.
  QORUtXMLServices::ClearXMLDocumentCache();
  std::error_code error;
  // The overload with an error code does not throw on a failed removal, so a folder that cannot be
  // deleted does not end the tour.
  std::filesystem::remove_all(folder, error);
}
