// How the qorut commands read a whole input and write their files: an input is read up to a
// limit that the user can raise, a folder or an unreadable stream is an error, and an output
// file is replaced in one step or left as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The default limits on a whole input: a file to scramble or unscramble, and the lines of
// names or points, which take several times their size in memory once read.
inline constexpr std::size_t kQorutDefaultMaxFileInput = std::size_t{256} << 20;
inline constexpr std::size_t kQorutDefaultMaxLineInput = std::size_t{16} << 20;
// The default limit on an XML document, which takes several times its size once parsed.
inline constexpr std::size_t kQorutDefaultMaxXmlInput = std::size_t{64} << 20;

// The help lines that document the limit, for the commands that take --max-input; iDefault is
// the default as a literal text ("16M").
#define QORUT_MAX_INPUT_HELP(iDefault)                                                      \
  "  --max-input BYTES  refuses an input larger than BYTES (a number, with K, M or G for\n" \
  "              KiB, MiB or GiB; default " iDefault                                        \
  "): the command stops with a message\n"                                                   \
  "              and status 1\n"

// The longest message "qorut format" and "qorut message" build, in UTF-16 code units (16 Mi);
// a longer one is refused before it is built.
inline constexpr std::size_t kQorutMaxMessageLength = std::size_t{16} << 20;

// A size as "--max-input" takes it: digits with an optional K, M or G; nothing when the text is
// not one or the size does not fit.
std::optional<std::size_t> QorutParseSize(std::string_view iText);

// When iArgs[ioIndex] is "--max-input BYTES" or "--max-input=BYTES": reads the size into
// oLimit, moves ioIndex past it and returns 1; returns 0 for another argument and -1 (after a
// usage message on oErr) for a missing or bad size.
int QorutTakeMaxInput(std::string_view iCommand, std::span<char* const> iArgs, std::size_t& ioIndex,
                      std::size_t& oLimit, std::ostream& oErr);

// Reads all of the file at iPath, or of the standard input when iPath is empty, into
// oBytes. False with a message on oError when it cannot be opened or read, is a folder, is the
// standard input while that is closed or a terminal, or holds more than iLimit bytes.
bool QorutReadWhole(const std::string& iPath, std::size_t iLimit, std::string& oBytes,
                    std::string& oError);

// Replaces the file at iPath with iBytes in one step (a new file beside it, then a rename): on
// any failure the file is left as it was and oError says why.
bool QorutReplaceFile(const std::string& iPath, std::string_view iBytes, std::string& oError);
