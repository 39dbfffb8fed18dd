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
#include "QorutInput.h"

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

// Whether the message that the passes make of iFormat and iArgs ("{i}" replaced by argument i,
// for i = 0 up to n-1, each pass on the text the passes before it made) stays within
// kQorutMaxMessageLength code units. The passes run on the units alone, stopping as soon as the
// text would grow past the limit, so that an oversized message is refused before it is built.
bool FormatFits(const PLXUnicodeString& iFormat, const std::vector<QORStringArg>& iArgs) {
  std::u16string current(iFormat.Data());
  std::u16string next;
  char16_t placeholder[3] = {u'{', u'0', u'}'};
  for (std::size_t i = 0; i < iArgs.size(); ++i) {
    placeholder[1] = static_cast<char16_t>(u'0' + i);
    const std::u16string& argument = iArgs[i].Get().Data();
    std::size_t count = 0;
    for (std::size_t at = current.find(placeholder, 0, 3); at != std::u16string::npos;
         at = current.find(placeholder, at + 3, 3))
      ++count;
    if (count == 0) continue;
    const std::size_t kept = current.size() - 3 * count;
    if (argument.size() > 0 && count > (kQorutMaxMessageLength - kept) / argument.size())
      return false;
    next.clear();
    std::size_t copied = 0;
    for (std::size_t at = current.find(placeholder, 0, 3); at != std::u16string::npos;
         at = current.find(placeholder, copied, 3)) {
      next.append(current, copied, at - copied);
      next.append(argument);
      copied = at + 3;
    }
    next.append(current, copied);
    current.swap(next);
  }
  return current.size() <= kQorutMaxMessageLength;
}

}  // namespace

int QorutRunFormat(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  const std::span<char* const> args = WithoutEndOfOptions(iArgs);
  if (args.size() < 2 || args.size() > 8) {
    return QorutUsageError(oErr, "format", "expects a format and 1 to 7 arguments");
  }
  std::vector<QORStringArg> values;
  for (const char* text : args.subspan(1)) values.emplace_back(text);
  if (!FormatFits(PLXUnicodeString(args[0]), values)) {
    oErr << "qorut format: the message would be longer than " << kQorutMaxMessageLength
         << " characters; it is not built\n";
    return kExitFailure;
  }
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
