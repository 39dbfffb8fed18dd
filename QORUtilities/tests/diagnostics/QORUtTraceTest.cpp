// The conditional trace: what each write sends to the listeners, with and without the location,
// and how listeners are added and removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContainerErrorExpectation.h"
#include "QORUtDebugVariable.h"
#include "QORUtError.h"
#include "QORUtTrace.h"
#include "QORUtVector.h"
#include "RecordingTraceListener.h"

namespace {

using Texts = std::vector<std::string>;

enum class Call { WriteIf, WriteLineIf, WriteLineIfOrNotIf, WriteLocation };

// Each element of expected is the text of one call to the listener, so a location and its message
// count as two pieces. An empty list means that the listener was not called.
struct WriteCase {
  const char* name;
  Call call;
  bool condition;
  bool fileAndLine;
  Texts expected;
};

TEST(Trace, EachWriteSendsItsPiecesToTheListener) {
  // WriteLineIfOrNotIf takes no condition, so the row with a false condition still expects its
  // text, and no location precedes it even with the switch on. For the other calls a false
  // condition suppresses the location as well as the text.
  const WriteCase cases[] = {
      {"line, location off", Call::WriteLineIf, true, false, {"hello\n"}},
      {"line, location on", Call::WriteLineIf, true, true, {"TRACE at a.cpp, line 7\n", "hello\n"}},
      {"line, condition off", Call::WriteLineIf, false, true, {}},
      {"text, location off", Call::WriteIf, true, false, {"hello"}},
      {"text, location on", Call::WriteIf, true, true, {"TRACE at a.cpp, line 7\n", "hello"}},
      {"text, condition off", Call::WriteIf, false, true, {}},
      {"text, condition off, location off", Call::WriteIf, false, false, {}},
      {"unconditional, location on", Call::WriteLineIfOrNotIf, false, true, {"hello\n"}},
      {"unconditional, location off", Call::WriteLineIfOrNotIf, true, false, {"hello\n"}},
      {"location alone", Call::WriteLocation, true, true, {"TRACE at a.cpp, line 7\n"}},
      {"location alone, switch off", Call::WriteLocation, true, false, {}},
      {"location alone, condition off", Call::WriteLocation, false, true, {}},
  };
  for (const WriteCase& row : cases) {
    SCOPED_TRACE(row.name);
    ScopedTraceFileAndLine fileAndLine(row.fileAndLine);
    // Made afresh for each row, so texts from one row cannot be counted in the next.
    ScopedRecordingTraceListener listener;
    const QORUtTrace::Condition condition(row.condition, "a.cpp", 7);
    switch (row.call) {
      case Call::WriteIf:
        QORUtTrace::WriteIf(condition, "hello");
        break;
      case Call::WriteLineIf:
        QORUtTrace::WriteLineIf(condition, "hello");
        break;
      case Call::WriteLineIfOrNotIf:
        QORUtTrace::WriteLineIfOrNotIf("hello");
        break;
      case Call::WriteLocation:
        QORUtTrace::WriteLocation(condition);
        break;
    }
    EXPECT_EQ(listener.Texts(), row.expected);
  }
}

TEST(Trace, EveryListenerReceivesEveryText) {
  ScopedRecordingTraceListener first;
  ScopedRecordingTraceListener second;
  QORUtTrace::WriteLineIf(QORUtTrace::Condition(true, "a.cpp", 1), "x");
  QORUtTrace::WriteLineIfOrNotIf("y");
  // No location line is expected although the condition carries a file and line: this relies on
  // the location switch being off outside a ScopedTraceFileAndLine.
  EXPECT_EQ(first.Texts(), (Texts{"x\n", "y\n"}));
  EXPECT_EQ(second.Texts(), (Texts{"x\n", "y\n"}));
}

TEST(Trace, TextsAreSentAsTheyStand) {
  ScopedRecordingTraceListener listener;
  // Holds a placeholder, a printf conversion and characters that take two, three and four bytes in
  // UTF-8. Any formatting of the text on its way to the listener would change it.
  const PLXUnicodeString text(u"{0} %s \u00e9\u4e2d\U0001F600");
  QORUtTrace::WriteIf(QORUtTrace::Condition(true, "b.cpp", 3), text);
  EXPECT_EQ(listener.Texts(), (Texts{text.ConvertToUTF8()}));
}

TEST(Trace, ListenerAddedTwiceIsCalledTwiceAndRemovedAtOnce) {
  ScopedRecordingTraceListener listener;
  // The scoped listener is already in the list, so this makes a second entry for the same object.
  // A single removal below takes out both entries.
  QORUtTrace::AddTraceListener(listener.Handle());
  QORUtTrace::WriteLineIfOrNotIf("a");
  EXPECT_EQ(listener.Texts(), (Texts{"a\n", "a\n"}));

  QORUtTrace::RemoveTraceListener(listener.Handle());
  listener.Clear();
  QORUtTrace::WriteLineIfOrNotIf("b");
  EXPECT_TRUE(listener.Texts().empty());
}

TEST(Trace, RemovingKeepsTheOthersInOrder) {
  // The order in which listeners are called shows in one shared record.
  struct OrderListener : QORIUtTraceListener {
    OrderListener(std::string* ioLog, char iMark) : log(ioLog), mark(iMark) {}
    // Ignores the text and adds its own mark, so one write leaves the order of the calls in the
    // log.
    HRESULT WriteTrace(const PLXUnicodeString&) override {
      *log += mark;
      return S_OK;
    }
    std::string* log;
    char mark;
  };
  std::string log;
  std::vector<QORIUtTraceListener_var> handles;
  for (char mark : std::string("abc")) {
    auto* object = new OrderListener(&log, mark);
    handles.emplace_back(object);
    // A new object starts with one reference and the handle takes another; giving up the first
    // leaves the handle as owner until the trace adds its own.
    object->Release();
    QORUtTrace::AddTraceListener(handles.back());
  }
  QORUtTrace::RemoveTraceListener(handles[1]);
  QORUtTrace::WriteLineIfOrNotIf("x");
  EXPECT_EQ(log, "ac");
  // The listeners point to the local log, so they must leave the trace before it goes out of
  // scope. This also removes "b" a second time, which has to be harmless.
  for (const auto& handle : handles) QORUtTrace::RemoveTraceListener(handle);
  QORUtTrace::WriteLineIfOrNotIf("x");
  EXPECT_EQ(log, "ac");
}

TEST(Trace, EmptyOrUnknownListenersChangeNothing) {
  ScopedRecordingTraceListener listener;
  const QORIUtTraceListener_var empty;
  // An empty handle must not enter the list, or the write below would try to call a listener that
  // does not exist.
  QORUtTrace::AddTraceListener(empty);
  QORUtTrace::RemoveTraceListener(empty);

  auto* stranger = new RecordingTraceListener;
  const QORIUtTraceListener_var neverAdded(stranger);
  stranger->Release();
  QORUtTrace::RemoveTraceListener(neverAdded);

  QORUtTrace::WriteLineIfOrNotIf("still here");
  EXPECT_EQ(listener.Texts(), (Texts{"still here\n"}));
  EXPECT_TRUE(stranger->texts.empty());
}

TEST(Trace, ListenerThatRemovesItselfEndsTheWalkWithInvalidIterator) {
  // The listener holds the only reference to itself through the trace; the walk must keep it
  // alive for the length of its call, then refuse to go on over the changed list.
  struct SelfRemovingListener : QORIUtTraceListener {
    HRESULT WriteTrace(const PLXUnicodeString&) override {
      ++calls;
      // The temporary handle holds a reference during the removal. Once it is gone, the walk's own
      // reference keeps the object alive until this call returns, apart from the one the test
      // took.
      QORUtTrace::RemoveTraceListener(QORIUtTraceListener_var(this));
      return S_OK;
    }
    int calls = 0;
  };
  auto* object = new SelfRemovingListener;
  object->AddRef();  // the test's own reference, to look at the count of calls afterwards
  {
    // Count of references: 2 after AddRef, 3 with this handle, 2 after Release, 3 once the trace
    // holds it, and 2 when the handle leaves the block. The removal during the write brings it
    // down to the 1 checked below.
    QORIUtTraceListener_var handle(object);
    object->Release();
    QORUtTrace::AddTraceListener(handle);
  }
  ScopedRecordingTraceListener after;  // never reached by this write
  after.Clear();
  // The error comes after the first listener returns, when the walk tries to move on over the
  // changed list. Its code, source file and line are all compared.
  ExpectContainerError(
      [] { QORUtTrace::WriteLineIfOrNotIf("x"); },
      {QORUtError::InvalidIterator, QORUtVectorSourceFile, QORUtVectorInvalidIteratorLine});
  EXPECT_EQ(object->calls, 1);
  EXPECT_TRUE(after.Texts().empty());
  EXPECT_EQ(object->GetRefCount(), 1u);
  object->Release();

  // The failed write must leave the trace usable, with the remaining listener still in its list.
  QORUtTrace::WriteLineIfOrNotIf("y");
  EXPECT_EQ(after.Texts(), (Texts{"y\n"}));
}

TEST(TraceCondition, CarriesValueFileAndLine) {
  QORUtTrace::Condition condition(true, "QORUtilities\\x", 12);
  EXPECT_TRUE(condition);
  EXPECT_EQ(condition.GetFile(), PLXUnicodeString("QORUtilities\\x"));
  EXPECT_EQ(condition.GetLine(), 12);

  QORUtTrace::Condition copy(condition);
  EXPECT_EQ(copy.GetFile(), condition.GetFile());

  // Moves from the copy, so that the original is still intact for the assignment at the end.
  QORUtTrace::Condition moved(std::move(copy));
  EXPECT_EQ(moved.GetFile(), PLXUnicodeString("QORUtilities\\x"));
  EXPECT_TRUE(moved);
  EXPECT_EQ(moved.GetLine(), 12);

  QORUtTrace::Condition off(false, "y", 1);
  EXPECT_FALSE(off);
  off = condition;
  EXPECT_TRUE(off);
  EXPECT_EQ(off.GetLine(), 12);
}

}  // namespace
