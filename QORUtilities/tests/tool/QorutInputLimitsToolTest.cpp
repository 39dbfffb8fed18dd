// qorut on a bad day: inputs past their limit or without end, a folder or a closed stream as
// standard input, messages too large to build, outputs on a disk that fills up, names with
// control characters, and the tour's picture in a shared temporary folder.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "QORUtTestEnvironment.h"
#include "QorutToolRunner.h"

// Drives qorut into its limits and checks that it stops with a clear message and leaves existing
// files as they were. RunTool forks a child, prepares its standard input, environment and file
// size limit, executes the tool and collects its status and output through scratch files. The
// tests combine it with a fixture folder that holds their inputs and outputs, and usually run a
// matching case that fits as well, so a refusal cannot come from a command that fails anyway. The
// environment declared here is the base of what the child receives, so variables set by a test
// reach the tool.
extern char** environ;

namespace {

using qorut_test::ToolPath;
using qorut_test::ToolResult;

// What the tool gets as its standard input.
struct Input {
  // The default is a File with no text, so a run without an explicit input reads an empty file and
  // not the standard input of the test program. Closed leaves the child without descriptor 0 and
  // ignores the text.
  enum Kind { File, Closed, Path } kind = File;
  std::string text;  // the content for File, the path to open for Path
};

// A field left unset changes nothing for the child. fileSize is in bytes; tmpDir becomes TMPDIR
// and also takes PLXTemp out of the environment.
struct Limits {
  std::optional<rlim_t> fileSize;
  std::optional<std::string> tmpDir;
};

// Runs qorut with iArgs, iInput on its standard input, and the limits and environment given.
ToolResult RunTool(const std::vector<std::string>& iArgs, const Input& iInput = {},
                   const Limits& iLimits = {}) {
  // Returned as it stands when the input cannot be written or the fork fails.
  ToolResult result;
  // A folder apart from the fixture's, so the captured streams do not turn up when a test lists
  // its own folder.
  const TestFolder scratch;
  const std::string inPath = iInput.kind == Input::Path ? iInput.text : scratch.File("in");
  if (iInput.kind == Input::File && !WriteWholeFile(inPath, iInput.text)) return result;
  // execve takes pointers to writable characters, so the arguments are copied. The pointers in
  // argv refer to these strings, which must not change or move until the child has started.
  std::vector<std::string> args = iArgs;
  std::string program = ToolPath();
  std::vector<char*> argv = {program.data()};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    // PLXTemp is dropped together with TMPDIR, so that a value inherited from the test environment
    // cannot compete with the folder asked for.
    if (!(iLimits.tmpDir && (text.starts_with("TMPDIR=") || text.starts_with("PLXTemp="))))
      variables.push_back(text);
  }
  if (iLimits.tmpDir) variables.push_back("TMPDIR=" + *iLimits.tmpDir);
  // The pointers are taken in a second loop, once the list is complete: growing the vector moves
  // its strings and would leave earlier pointers dangling.
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const std::string outPath = scratch.File("out");
  const std::string errPath = scratch.File("err");

  // Arguments, environment and paths are built before the fork, so the child makes system calls
  // without allocating memory, which matters if the test program has other threads.
  const pid_t child = fork();
  if (child < 0) return result;
  if (child == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Setup failures in the child have their own codes: 120 for the input, 121 for the output, 122
    // for the limit and 123 for execve. _exit leaves without running the exit handlers or flushing
    // the buffers copied from the parent.
    if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0)
      _exit(121);
    if (iInput.kind == Input::Closed) {
      close(STDIN_FILENO);
    } else {
      const int in = open(inPath.c_str(), O_RDONLY);
      if (in < 0 || dup2(in, STDIN_FILENO) < 0) _exit(120);
    }
    if (iLimits.fileSize) {
      // Room for the tool's own output and error; the limit is on every file it writes.
      const rlimit limit{*iLimits.fileSize, *iLimits.fileSize};
      // The limit survives execve. The reaction to SIGXFSZ is not changed here, so the tool has to
      // cope with that signal itself.
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(122);
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(123);
  }
  int status = 0;
  // An exit code is passed on as it is, and a death by signal becomes 128 plus its number as in a
  // shell: signal 9 gives 137. A test expecting 1 therefore also notices a crash.
  if (waitpid(child, &status, 0) == child)
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // The child has ended by now, so both files are complete. A file that was never created reads as
  // empty text.
  result.out = ReadWholeFile(outPath).value_or("");
  result.err = ReadWholeFile(errPath).value_or("");
  return result;
}

class QorutInputLimits : public ::testing::Test {
 protected:
  // Without a path to the tool each run would fail for the wrong reason, so the test stops here.
  void SetUp() override { ASSERT_FALSE(ToolPath().empty()); }
  std::string Path(const std::string& iName) const { return _folder.File(iName); }

  TestFolder _folder;
};

TEST_F(QorutInputLimits, EveryWholeInputIsRefusedPastItsLimit) {
  const std::string polygon = "0 0 0\n1 0 0\n1 1 0\n0 1 0\n";
  ASSERT_TRUE(WriteWholeFile(Path("in.txt"), polygon));
  ASSERT_TRUE(WriteWholeFile(Path("in.xml"), "<a><b c=\"1\"/></a>"));
  struct Row {
    std::vector<std::string> args;
    std::string input;
  };
  // The rows mix both spellings of the option, its position before and after the files, and input
  // from files and from standard input. The inputs are 24 bytes for the polygon, 19 for the names
  // and 17 for the XML, so each is over 10 and well under 1K.
  const Row rows[] = {
      {{"scramble", Path("in.txt"), Path("out"), "--max-input", "10"}, ""},
      {{"unscramble", "--max-input=10", Path("in.txt"), Path("out")}, ""},
      {{"names", "--max-input", "10"}, "Part10\nPart2\nPart1\n"},
      {{"triangulate", "--max-input", "10"}, polygon},
      {{"triangulate", Path("in.txt"), "--max-input", "10"}, ""},
      {{"xml", Path("in.xml"), "b", "--max-input", "10"}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args[0] + " " + row.args[1]);
    const ToolResult result = RunTool(row.args, {Input::File, row.input});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("larger than the limit of 10 bytes"), std::string::npos)
        << result.err;
    // A refused input must not even create the output file.
    EXPECT_FALSE(std::filesystem::exists(Path("out")));
    // Under a limit it fits, the same command works.
    std::vector<std::string> raised = row.args;
    // Both upper and lower case suffixes are tried, 1K in one spelling of the option and 1k in the
    // other.
    for (std::string& arg : raised) {
      if (arg == "10") arg = "1K";
      if (arg == "--max-input=10") arg = "--max-input=1k";
    }
    EXPECT_EQ(RunTool(raised, {Input::File, row.input}).status, 0);
    // Removed so that the next row's check for a missing output starts from an empty place.
    std::filesystem::remove(Path("out"));
  }
  // An empty value, a word, an unknown suffix, a negative number and a number beyond 64 bits are
  // usage errors with status 2, unlike an input that is too large, which gives 1.
  for (const char* bad : {"", "ten", "10T", "-1", "99999999999999999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(RunTool({"names", "--max-input", bad}).status, 2);
  }
  EXPECT_EQ(RunTool({"names", "--max-input"}).status, 2);
}

TEST_F(QorutInputLimits, AnEndlessInputStopsAtTheLimit) {
  // /dev/zero never ends, so this run can return only if reading stops once the limit is passed.
  // Measuring the file beforehand would not help, as a device has no useful size.
  const ToolResult scrambled = RunTool({"scramble", "/dev/zero", Path("out"), "--max-input", "1M"});
  EXPECT_EQ(scrambled.status, 1);
  EXPECT_NE(scrambled.err.find("/dev/zero is larger than the limit"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Path("out")));
  for (const char* command : {"names", "triangulate"}) {
    SCOPED_TRACE(command);
    // Here the device is opened as the standard input, and the message names the stream instead of
    // a path.
    const ToolResult result = RunTool({command, "--max-input", "1M"}, {Input::Path, "/dev/zero"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("standard input is larger than the limit"), std::string::npos)
        << result.err;
  }
}

TEST_F(QorutInputLimits, TheHelpOfEachCommandGivesItsLimit) {
  struct Row {
    const char* command;
    const char* limit;
  };
  for (const Row& row : {Row{"scramble", "default 256M"}, Row{"unscramble", "default 256M"},
                         Row{"names", "default 16M"}, Row{"triangulate", "default 16M"},
                         Row{"xml", "default 64M"}}) {
    SCOPED_TRACE(row.command);
    const ToolResult help = RunTool({row.command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--max-input BYTES"), std::string::npos);
    EXPECT_NE(help.out.find(row.limit), std::string::npos);
  }
  // These two take their text from arguments and have a fixed bound on the result, 16 * 1024 *
  // 1024 = 16777216 characters, which their help has to state.
  for (const char* command : {"format", "message"}) {
    SCOPED_TRACE(command);
    EXPECT_NE(RunTool({command, "--help"}).out.find("16777216"), std::string::npos);
  }
}

TEST_F(QorutInputLimits, AFolderOrAClosedStreamIsNoInput) {
  std::filesystem::create_directory(Path("folder"));
  for (const char* command : {"names", "triangulate"}) {
    SCOPED_TRACE(command);
    // Opening a folder for reading succeeds and only reading from it fails, so RunTool gets as far
    // as starting the tool, which must recognize the folder itself.
    const ToolResult folder = RunTool({command}, {Input::Path, Path("folder")});
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("standard input is a folder"), std::string::npos) << folder.err;
    // A closed stream must be told apart from an empty one: the first is an error, the second
    // succeeds below.
    const ToolResult closed = RunTool({command}, {Input::Closed, ""});
    EXPECT_EQ(closed.status, 1);
    EXPECT_NE(closed.err.find("standard input is closed"), std::string::npos) << closed.err;
    // An empty input is still an input.
    EXPECT_EQ(RunTool({command}, {Input::File, ""}).status, 0);
  }
  const ToolResult xml = RunTool({"xml", Path("folder"), "a"});
  EXPECT_EQ(xml.status, 1);
  EXPECT_NE(xml.err.find("is a folder"), std::string::npos);
  const ToolResult scrambled = RunTool({"scramble", Path("folder"), Path("out")});
  EXPECT_EQ(scrambled.status, 1);
  EXPECT_NE(scrambled.err.find("is a folder"), std::string::npos);
}

TEST_F(QorutInputLimits, ATerminalIsNoInputToWaitOn) {
  // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test program.
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  // The other end can be opened only after grantpt and unlockpt. A system that offers no
  // pseudo-terminals skips the test, after closing the descriptor if there is one.
  if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0 || !ptsname(terminal)) {
    if (terminal >= 0) close(terminal);
    GTEST_SKIP() << "no pseudo-terminal";
  }
  // Copied at once, because ptsname may return a buffer that a later call overwrites.
  const std::string slave = ptsname(terminal);
  for (const char* command : {"names", "triangulate"}) {
    SCOPED_TRACE(command);
    // Nobody types on this terminal, so a tool that tried to read from it would wait forever
    // instead of failing.
    const ToolResult result = RunTool({command}, {Input::Path, slave});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("standard input is a terminal"), std::string::npos) << result.err;
  }
  // Closed after the runs, since the other end is usable only while this one is open.
  close(terminal);
}

TEST_F(QorutInputLimits, AMessageTooLargeToBuildIsRefused) {
  std::string format;
  // 40000 places for 100000 characters would make 4000000000. The format is 120000 characters
  // long, which stays under the 128 KiB Linux allows for one argument.
  for (int i = 0; i < 40000; ++i) format += "{0}";
  const ToolResult result = RunTool({"format", format, std::string(100000, 'x')});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("longer than 16777216 characters"), std::string::npos);
  // Placeholders that arguments bring in count as well.
  std::string later;
  for (int i = 0; i < 40000; ++i) later += "{1}";
  // The format has just four places, but each brings in 40000 more, so the result would be 160000
  // times 100000 characters. Counting the places of the format alone would miss this.
  const ToolResult chained = RunTool({"format", "{0}{0}{0}{0}", later, std::string(100000, 'y')});
  EXPECT_EQ(chained.status, 1);
  // A catalog message with many places for its parameter, and a long parameter.
  std::string places;
  // Odd steps add %1 and even ones %{1}, so both spellings of a parameter count towards the limit.
  for (int i = 0; i < 40000; ++i) places += i % 2 ? "%1" : "%{1}";
  ASSERT_TRUE(WriteWholeFile(Path("Big.plxmsg"), "Many = " + places + "\nFew = <%1>\n"));
  const ScopedEnvVar searchPath("PLXMsgCatalogPath", _folder.Path());
  const ToolResult message = RunTool({"message", "Big", "Many", std::string(100000, 'p')});
  EXPECT_EQ(message.status, 1);
  EXPECT_EQ(message.out, "");
  EXPECT_NE(message.err.find("longer than 16777216 characters"), std::string::npos);
  // The same long parameter passes when the message has one place for it, which shows that the
  // size of the result is what is limited.
  const ToolResult few = RunTool({"message", "Big", "Few", std::string(100000, 'p')});
  EXPECT_EQ(few.status, 0);
  EXPECT_EQ(few.out, "<" + std::string(100000, 'p') + ">\n");

  // The first 300 characters hold 100 places, so 1000 characters each give 100000, plus the final
  // line feed.
  const ToolResult fits = RunTool({"format", format.substr(0, 300), std::string(1000, 'x')});
  EXPECT_EQ(fits.status, 0);
  EXPECT_EQ(fits.out.size(), 100u * 1000u + 1u);
}

TEST_F(QorutInputLimits, OutputsAreReplacedWholeOrNotAtAll) {
  std::string polygon;
  // 400 points on a circle of radius 100, enough for a picture larger than the 8192 bytes allowed
  // below.
  for (int i = 0; i < 400; ++i) {
    const double angle = 6.283185307179586 * i / 400;
    polygon += std::to_string(100 * std::cos(angle)) + " " + std::to_string(100 * std::sin(angle)) +
               " 0\n";
  }
  ASSERT_TRUE(WriteWholeFile(Path("polygon.txt"), polygon));
  ASSERT_TRUE(WriteWholeFile(Path("out.svg"), "previous picture"));
  ASSERT_TRUE(WriteWholeFile(Path("out.scr"), "previous scrambled"));
  ASSERT_TRUE(WriteWholeFile(Path("big.txt"), std::string(20000, 'b')));
  Limits small;
  small.fileSize = 8192;
  // The limit lets the output begin and then fail partway, so writing straight into out.svg would
  // destroy the earlier picture.
  const ToolResult svg =
      RunTool({"triangulate", Path("polygon.txt"), "--svg", Path("out.svg")}, {}, small);
  EXPECT_EQ(svg.status, 1) << "the tool must not die of SIGXFSZ";
  EXPECT_NE(svg.err.find("cannot write " + Path("out.svg")), std::string::npos) << svg.err;
  const ToolResult scrambled = RunTool({"scramble", Path("big.txt"), Path("out.scr")}, {}, small);
  EXPECT_EQ(scrambled.status, 1);
  EXPECT_EQ(ReadWholeFile(Path("out.svg")), "previous picture");
  EXPECT_EQ(ReadWholeFile(Path("out.scr")), "previous scrambled");
  // The exact listing proves that the failed runs left no temporary files beside the outputs.
  EXPECT_EQ(_folder.Entries(),
            (std::vector<std::string>{"big.txt", "out.scr", "out.svg", "polygon.txt"}));

  // The same command without the limit does replace the picture, and the closing tag shows it was
  // written to its end.
  ASSERT_EQ(RunTool({"triangulate", Path("polygon.txt"), "--svg", Path("out.svg")}).status, 0);
  const auto picture = ReadWholeFile(Path("out.svg"));
  ASSERT_TRUE(picture);
  EXPECT_NE(picture->find("</svg>"), std::string::npos);
}

TEST_F(QorutInputLimits, NamesWithControlBytesAreShownEscaped) {
  // The length 12 is needed because the text holds a zero byte, which would otherwise end the
  // string: 7 bytes for the first line and 5 for the second.
  const ToolResult result =
      RunTool({"names"}, {Input::File, std::string("b\x1b[31m\nab\0c\n", 12) + "bad\xff\n"});
  EXPECT_EQ(result.status, 0);
  // The zero and escape bytes come out as visible \x00 and \x1B, so a name cannot send commands to
  // a terminal. The byte that is not UTF-8 becomes U+FFFD, and the names are sorted as usual.
  EXPECT_EQ(result.out, "ab\\x00c\nb\\x1B[31m\nbad\xEF\xBF\xBD\n");
}

TEST_F(QorutInputLimits, TheToursPictureIsNeverWrittenThroughAPlantedLink) {
  ASSERT_TRUE(WriteWholeFile(Path("victim"), "the user's file"));
  // Writing to this fixed name in the shared folder would follow the link and overwrite the victim
  // file.
  std::filesystem::create_symlink(Path("victim"), Path("qorut-tour-triangulation.svg"));
  Limits shared;
  shared.tmpDir = _folder.Path();
  const ToolResult tour = RunTool({"tour"}, {}, shared);
  EXPECT_EQ(tour.status, 0);
  EXPECT_EQ(ReadWholeFile(Path("victim")), "the user's file");
  const std::string folderStart = Path("qorut-tour-picture-");
  // The folder name has a part that varies from run to run, so only its beginning is matched and
  // the rest is taken from the output.
  const std::size_t at = tour.out.find("Its picture is in " + folderStart);
  ASSERT_NE(at, std::string::npos) << tour.out;
  const std::size_t start = at + std::string("Its picture is in ").size();
  // The path runs from behind the phrase to the end of its line.
  const std::string picture = tour.out.substr(start, tour.out.find('\n', start) - start);
  const auto drawn = ReadWholeFile(picture);
  ASSERT_TRUE(drawn) << picture;
  EXPECT_NE(drawn->find("</svg>"), std::string::npos);
}

}  // namespace
