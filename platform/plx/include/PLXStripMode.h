/// @file
/// The ends of a string that the platform's Strip operations clear of a repeated character.
#pragma once

enum PLXStripMode {
  PLXStripModeLeading = 0,
  PLXStripModeTrailing = 1,
  PLXStripModeBoth = 2,
};
