// qorut format and qorut split: the library's message formatter and its splitting of texts.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "QORStringArg.h"
#include "QORUtStringUtils.h"
#include "QorutCommands.h"

namespace {

// The arguments without a leading "--", which only marks the end of options.
std::span<char* const> WithoutEndOfOptions(std::span<char* const> iArgs) {
  return !iArgs.empty() && std::string_view(iArgs[0]) == "--" ? iArgs.subspan(1) : iArgs;
}

PLXUnicodeString FormatWith(const PLXUnicodeString& iFormat,
                            const std::vector<QORStringArg>& iArgs) {
  const std::vector<QORStringArg>& a = iArgs;
  using U = QORUtStringUtils;
  switch (a.size()) {
    case 1:
      return U::Format(iFormat, a[0]);
    case 2:
      return U::Format(iFormat, a[0], a[1]);
    case 3:
      return U::Format(iFormat, a[0], a[1], a[2]);
    case 4:
      return U::Format(iFormat, a[0], a[1], a[2], a[3]);
    case 5:
      return U::Format(iFormat, a[0], a[1], a[2], a[3], a[4]);
    case 6:
      return U::Format(iFormat, a[0], a[1], a[2], a[3], a[4], a[5]);
    default:
      return U::Format(iFormat, a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
  }
}

}  // namespace

int QorutRunFormat(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  const std::span<char* const> args = WithoutEndOfOptions(iArgs);
  if (args.size() < 2 || args.size() > 8) {
    return QorutUsageError(oErr, "format", "expects a format and 1 to 7 arguments");
  }
  std::vector<QORStringArg> values;
  for (const char* text : args.subspan(1)) values.emplace_back(text);
  oOut << FormatWith(PLXUnicodeString(args[0]), values).ConvertToUTF8() << "\n";
  return kExitSuccess;
}

int QorutRunSplit(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  const std::span<char* const> args = WithoutEndOfOptions(iArgs);
  if (args.size() != 2) return QorutUsageError(oErr, "split", "expects a text and a separator");
  PLXListValPLXUnicodeString fields;
  QORUtStringUtils::Split(PLXUnicodeString(args[0]), PLXUnicodeString(args[1]), fields);
  for (int i = 1; i <= fields.Size(); ++i) {
    oOut << i << ": [" << QorutVisible(fields[i]) << "]\n";
  }
  return kExitSuccess;
}
