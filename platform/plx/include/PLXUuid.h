/// @file
/// The platform's universally unique identifier: 16 bytes, either the nil UUID or one made new
/// by the system's generator (random, version 4). A plain value; copying copies the bytes.
#pragma once

#include <array>
#include <compare>
#include <string>

#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXUuid {
 public:
  static constexpr int mByteCount = 16;
  using Bytes = std::array<unsigned char, mByteCount>;

  /// The nil UUID: 16 zero bytes.
  constexpr PLXUuid() noexcept = default;
  constexpr explicit PLXUuid(const Bytes& iBytes) noexcept : _bytes(iBytes) {}

  /// A new random UUID (RFC 4122 version 4) from the system's generator.
  [[nodiscard]] static PLXUuid Generate();
  /// Reads the text form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (36 characters, either case):
  /// true with oUuid set, or false with oUuid unchanged for any other text, null included.
  static bool Parse(const char* iText, PLXUuid& oUuid);

  /// Copies the 16 bytes, in their order, to oBytes.
  void get(unsigned char (&oBytes)[mByteCount]) const noexcept;
  const Bytes& GetBytes() const noexcept { return _bytes; }
  /// Whether all 16 bytes are zero.
  bool IsNull() const noexcept;
  /// The text form with lower-case digits and hyphens, 36 characters.
  std::string ToText() const;

  friend constexpr bool operator==(const PLXUuid&, const PLXUuid&) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(const PLXUuid&,
                                                    const PLXUuid&) noexcept = default;

 private:
  Bytes _bytes{};
};
