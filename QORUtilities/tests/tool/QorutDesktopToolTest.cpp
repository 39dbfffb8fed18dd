// qorut desktop: scripts of desktop events, what the tool prints for them, and that the
// auto-login password never shows.
#include <gtest/gtest.h>

#include <string>

#include "QorutToolRunner.h"

namespace {

using qorut_test::RunQorut;

// The poll answers 1 between the start of the interrupt and the pump, and 0 once the messages were
// pumped.
TEST(QorutDesktopTool, PrintsCallbacksMessagesAndInterruptAnswers) {
  const qorut_test::ToolResult result = RunQorut({"desktop", "-"},
                                                 "# a comment\n"
                                                 "press ctrl+c\n"
                                                 "press a\n"
                                                 "interrupt start\n"
                                                 "interrupt poll\n"
                                                 "pump\n"
                                                 "interrupt poll\n"
                                                 "char 13\n"
                                                 "interrupt check\n"
                                                 "tab on\n"
                                                 "press tab\n"
                                                 "layout 0x0c0a\n"
                                                 "language\n");
  EXPECT_EQ(result.status, 0) << result.err;
  // Each piece is searched for in the whole output, so their order is not checked. The layout
  // given as 0x0c0a is printed without its leading zero, as 0xc0a.
  for (const char* expected :
       {"callback: ctrl+char=C\n", "interrupt poll: 1\n", "pumped 5 messages\n",
        "main <- WM_CHAR 0x61 'a'\n", "interrupt poll: 0\n", "interrupt check: no\n",
        "callback: tab\n", "callback: lang\n", "input language: 0xc0a\n"}) {
    EXPECT_NE(result.out.find(expected), std::string::npos) << expected << "\n" << result.out;
  }
}

TEST(QorutDesktopTool, FillsTheConnectDialogWithoutShowingThePassword) {
  // The user name, password and login are set before any window exists, and the controls are
  // created while the dialog is still hidden. The values are expected in them once it is shown, so
  // the script's order matters.
  const std::string script =
      "env QORAutoLoginUserName jdoe\n"
      "password \"Tr0ub4dor&3\"\n"
      "login\n"
      "window connect #32770 \"Connect\" hidden\n"
      "window label Static \"User Name\" parent=connect\n"
      "window user ComboBox \"\" parent=connect\n"
      "window ok Button \"OK\" parent=connect\n"
      "window secret Edit \"\" password parent=connect\n"
      "show connect\n"
      "text secret\n"
      "text connect\n";
  const qorut_test::ToolResult result = RunQorut({"desktop"}, script);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("user <- WM_SETTEXT \"jdoe\"\n"), std::string::npos) << result.out;
  // Eleven asterisks stand for the eleven characters of the password. This proves that the field
  // was filled, which the absence checks below could not tell from a field left empty.
  EXPECT_NE(result.out.find("secret reads \"***********\"\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("connect <- WM_COMMAND 0 ok\n"), std::string::npos);
  EXPECT_NE(result.out.find("connect reads \"Connect\" (minimised)\n"), std::string::npos);
  // Only the first part of the password is searched for, so a cut or differently quoted copy is
  // found too. Error output counts as much as normal output.
  EXPECT_EQ(result.out.find("Tr0ub4dor"), std::string::npos);
  EXPECT_EQ(result.err.find("Tr0ub4dor"), std::string::npos);
}

TEST(QorutDesktopTool, ABadLineStopsTheScriptWithItsNumber) {
  const struct {
    const char* script;
    const char* message;
  } rows[] = {
      {"press ctrl+c\nfly away\n", "line 2: unknown command 'fly'"},
      {"keydown 0x1FF\n", "line 1: unknown key '0x1FF'"},
      {"focus nowhere\n", "line 1: no window named 'nowhere'"},
      {"compose \"open\n", "line 1: a quoted text is not closed"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.script);
    const qorut_test::ToolResult result = RunQorut({"desktop"}, row.script);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(row.message), std::string::npos) << result.err;
  }
  // A script file that does not exist ends with status 1, which sets it apart from status 2 for a
  // bad line in a script.
  const qorut_test::ToolResult missing = RunQorut({"desktop", "/nonexistent/script"});
  EXPECT_EQ(missing.status, 1);
}

TEST(QorutDesktopTool, HelpDescribesTheScriptLanguage) {
  const qorut_test::ToolResult result = RunQorut({"desktop", "--help"});
  EXPECT_EQ(result.status, 0);
  // These are looked up as plain pieces of the help text, so its layout may change freely, but
  // renaming one of these commands there fails the test.
  for (const char* command : {"window NAME", "keydown KEY", "compose", "clipboard get", "pump",
                              "interrupt start", "loop STEPS", "password", "login"}) {
    EXPECT_NE(result.out.find(command), std::string::npos) << command;
  }
}

}  // namespace
