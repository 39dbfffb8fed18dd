/// @file
/// Lets the user-interface thread see certain keystrokes and input-method events before the
/// focused window does, and gives simple access to the clipboard's text and to the input
/// method's composition string. The hooks report to one callback as short texts ("del", "tab",
/// "ctrl+char=C", "lang", "imeStart", "imeComp", "imeChar", "imeEnd") and keep the keys they
/// report from the window.
#pragma once

#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtKeyboardHook {
 public:
  using Callback = void (*)(void* iContext, const PLXUnicodeString& iText);

  /// Remembers the focus window and installs a keyboard hook and a window-procedure hook on the
  /// calling thread. The state is process-wide: while another object is active, a new one
  /// installs nothing and stays inert (its destructor and RegisterCallback do nothing), so it
  /// neither steals nor removes the first one's hooks.
  QORUtKeyboardHook();
  QORUtKeyboardHook(const QORUtKeyboardHook&) = delete;
  QORUtKeyboardHook& operator=(const QORUtKeyboardHook&) = delete;
  /// Forgets the focus window, removes both hooks and clears the callback. May run inside the
  /// callback.
  virtual ~QORUtKeyboardHook();

  /// Replaces the receiver of the reports; a null function switches reporting off. The context
  /// is handed back unchanged. The callback may unregister itself or destroy this object.
  void RegisterCallback(void* iContext, Callback iCallback);

  /// Whether Tab is reported (off at first); survives the object.
  static void EnableTabHook(bool iEnable);

  /// The clipboard's Unicode text, read no further than its memory block; oText is unchanged
  /// when the clipboard cannot be opened or holds no Unicode text.
  static void GetClipboard(PLXUnicodeString& oText);
  /// Empties the clipboard and puts iText on it; does nothing when it cannot be opened.
  static void SetClipboard(const PLXUnicodeString& iText);

  /// The language identifier of the active keyboard layout (0x409 for US English), read from the
  /// locale's four hexadecimal digits; when the system gives no locale answer, the layout's own
  /// language.
  [[nodiscard]] static int GetInputLanguage();

  /// The input method's composition string of the focus window: true (oText emptied, then set)
  /// when the input method and a context are there, false otherwise.
  static bool GetCompositionString(PLXUnicodeString& oText);
  /// Replaces the composition string: false without the input method or a context. A text of
  /// more than 127 UTF-16 units is cut to 127 (126 when the cut would split a surrogate pair).
  static bool SetCompositionString(const PLXUnicodeString& iText);
  /// Empties the composition string for Japanese and Chinese layouts; nothing for the others.
  static void ResetCompositionString();
};
