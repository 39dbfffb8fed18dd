// Exit functions in their order, withdrawn ones left out; interface identifiers found by name;
// the notification base.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PLXDictionary.h"
#include "PLXMetaClass.h"
#include "PLXNotification.h"

namespace {

// Write end of the pipe, set in the child alone; exit functions take no context, so they find it
// here.
int gExitPipe = -1;

void Say(const char* iText) {
  const std::string text = std::string(iText) + " ";
  // Writes directly to the descriptor, so the text does not depend on a stream being flushed while
  // the process exits.
  static_cast<void>(write(gExitPipe, text.data(), text.size()));
}

int OrderedA(int iOrder) {
  Say(("A" + std::to_string(iOrder)).c_str());
  return 0;
}
int OrderedB(int iOrder) {
  Say(("B" + std::to_string(iOrder)).c_str());
  return 0;
}
int Withdrawn(int) {
  Say("withdrawn-ran");
  return 0;
}
int WithdrawnDuringExit(int) {
  Say("withdrawn-during-exit-ran");
  return 0;
}
int Withdrawer(int) {
  Say("W");
  // Runs at order 4 and withdraws a function waiting at order 5, so the list must tolerate changes
  // while it is being worked through.
  PLXWithdrawCallOnExit(&WithdrawnDuringExit);
  return 0;
}
void Plain() { Say("P"); }

// Registers the exit functions in a child process, lets it exit and returns what they said.
std::string ExitSequence() {
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  // Exit functions run once, when a process ends, so a child is sacrificed and the test process
  // survives to read the result.
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    gExitPipe = ends[1];
    PLXCallOnExit(&OrderedA, 3);
    PLXCallOnExit(&Withdrawn, 1);
    PLXCallOnExit(&Plain);
    PLXCallOnExit(&OrderedB, 3);
    PLXCallOnExit(&WithdrawnDuringExit, 5);
    PLXCallOnExit(&Withdrawer, 4);
    PLXCallOnExit(&OrderedA, -2);
    PLXWithdrawCallOnExit(&Withdrawn);
    // Exits through std::exit, since _exit would skip the registered functions.
    std::exit(0);
  }
  // The parent must close its copy of the write end, or the read loop below would not see the end
  // of the data after the child is gone.
  close(ends[1]);
  std::string said;
  char buffer[256];
  ssize_t count = 0;
  // Empties the pipe before waiting, so a child blocked on a full pipe cannot hold up both sides.
  while ((count = read(ends[0], buffer, sizeof buffer)) > 0)
    said.append(buffer, static_cast<std::size_t>(count));
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) said += "(abnormal end)";
  return said;
}

TEST(PLXCallOnExit, RunsByOrderThenLatestFirstAndSkipsWithdrawnFunctions) {
  // Lower orders go first: -2, then the plain function, then 3. Both functions at 3 run latest
  // first, so B3 precedes A3. W at 4 removes the function at 5 before its turn, and the one at 1
  // was withdrawn before the exit.
  EXPECT_EQ(ExitSequence(), "A-2 P B3 A3 W ");
}

TEST(PLXCallOnExit, NullFunctionsAreIgnoredAndWithdrawalCounts) {
  // Other code may have registered exit functions already, so the test compares with this starting
  // count.
  const int before = PLXCountCallsOnExit();
  // The cast picks the overload; a bare nullptr would fit both function types.
  PLXCallOnExit(static_cast<PLXOrderedExitFunction>(nullptr), 3);
  PLXCallOnExit(static_cast<PLXExitFunction>(nullptr));
  EXPECT_EQ(PLXCountCallsOnExit(), before);
  PLXCallOnExit(&Withdrawn, 3);
  PLXCallOnExit(&Withdrawn, 7);
  EXPECT_EQ(PLXCountCallsOnExit(), before + 2);
  // One withdrawal removes both registrations of the function, whatever their orders.
  PLXWithdrawCallOnExit(&Withdrawn);
  EXPECT_EQ(PLXCountCallsOnExit(), before);
}

TEST(QueryDicoIIDNameByName, GivesTheIdentifierOfAnEnteredInterfaceOnly) {
  // Static, so the address handed to AddDictionary stays valid after the test has returned.
  static const IID kEntered = {0x51d0c0de, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}};
  AddDictionary(&kEntered, &CLSID_PLXMetaClass, "PLXTestNamedInterfaceForLookup", "MetaObject",
                nullptr, nullptr, nullptr, nullptr, 1, 0, 2, nullptr);
  IID found{};
  ASSERT_EQ(QueryDicoIIDNameByName("PLXTestNamedInterfaceForLookup", found), S_OK);
  EXPECT_EQ(found, kEntered);

  const IID untouched = {7, 7, 7, {7, 7, 7, 7, 7, 7, 7, 7}};
  // A longer name and one in other letter case must both fail, so the match is exact. The cast
  // gives the list a single element type, which nullptr would break.
  for (const char* name : {"PLXTestNamedInterfaceForLookupX", "plxtestnamedinterfaceforlookup", "",
                           static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(name ? name : "(null)");
    IID answer = untouched;
    EXPECT_EQ(QueryDicoIIDNameByName(name, answer), E_FAIL);
    // A failed lookup leaves the caller's identifier as it was.
    EXPECT_EQ(answer, untouched);
  }
}

TEST(PLXNotification, IsAComponentOfItsOwnClassKeepingItsKind) {
  auto* notification = new PLXNotification(0);
  EXPECT_STREQ(notification->IsA(), "PLXNotification");
  EXPECT_TRUE(notification->IsAKindOf("PLXBaseUnknown"));
  EXPECT_FALSE(notification->IsAKindOf("PLXError"));
  EXPECT_EQ(notification->GetKind(), 0);
  EXPECT_EQ(PLXNotification::MetaObject()->GetBase(), PLXBaseUnknown::MetaObject());
  EXPECT_EQ(PLXNotification(4).GetKind(), 4);
  notification->Release();
}

}  // namespace
