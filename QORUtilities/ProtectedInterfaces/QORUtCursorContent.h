/// @file
/// What a cursor shows: its name, its hot spot and the older arrow it stands for. A selection
/// filter fills one in when asked for its cursor.
#pragma once

#include "PLXString.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtCursorContent {
 public:
  enum CursorOldArrowType { NoOldArrow = 0, OldArrow = 1 };

  QORUtCursorContent() = default;
  QORUtCursorContent(const QORUtCursorContent&) = default;
  QORUtCursorContent& operator=(const QORUtCursorContent&) = default;
  virtual ~QORUtCursorContent();

  [[nodiscard]] const PLXString& GetCursorName() const { return _cursorName; }
  void SetCursorName(const PLXString& iName) { _cursorName = iName; }
  [[nodiscard]] int GetCursorXSpot() const { return _xSpot; }
  void SetCursorXSpot(int iX) { _xSpot = iX; }
  [[nodiscard]] int GetCursorYSpot() const { return _ySpot; }
  void SetCursorYSpot(int iY) { _ySpot = iY; }
  [[nodiscard]] CursorOldArrowType GetCursorOldArrowType() const { return _oldArrowType; }
  void SetCursorOldArrowType(CursorOldArrowType iType) { _oldArrowType = iType; }

 private:
  PLXString _cursorName;
  int _xSpot = 0;
  int _ySpot = 0;
  CursorOldArrowType _oldArrowType = NoOldArrow;
};
