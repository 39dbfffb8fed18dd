// The debug variable file: what one process saves and the next one reads, in the development
// stage only; what a damaged, missing or unwritable file does; and the written document itself.
// Reading happens once per process, so everything that reads runs in child processes.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "DebugVariableProbe.h"
#include "PLXDevelopmentStage.h"
#include "PLXUnicodeString.h"
#include "QORUtDebugVariable.h"
#include "QORUtDebugVariableBool.h"
#include "QORUtDebugVariableDouble.h"
#include "QORUtDebugVariableInt.h"
#include "QORUtDebugVariableString.h"
#include "QORUtTestEnvironment.h"

namespace {

const char kFileName[] = "QORUtDebugVariables.xml";
// Written instead of the ordinary file once a process has switched to testing mode.
const char kTestingFileName[] = "QORUtDebugVariablesTesting.xml";

// Builds one saved variable. An empty iIsDefault leaves the attribute out, which is a case of its
// own for the reader. Nothing is escaped, so callers must pass text that is already valid inside
// an attribute.
std::string Element(const std::string& iName, const std::string& iValue,
                    const std::string& iIsDefault) {
  std::string element = "<QORUtDebugVariable Name=\"" + iName + "\" Value=\"" + iValue + "\"";
  if (!iIsDefault.empty()) element += " IsDefault=\"" + iIsDefault + "\"";
  return element + " File=\"x\" Line=\"1\"/>";
}

std::string Document(const std::string& iElements) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QORUtDebugVariables>" + iElements +
         "</QORUtDebugVariables>\n";
}

std::string HexArgument(const std::u16string& iText) {
  std::string hex = "hex:";
  char unit[8];
  for (char16_t code : iText) {
    std::snprintf(unit, sizeof unit, "%04x", static_cast<unsigned>(code));
    hex += unit;
  }
  return hex;
}

// Where iStart begins an element that holds nothing more than iStart shows, or npos.
std::size_t FindEmptyElement(const std::string& iText, const std::string& iStart) {
  const std::size_t at = iText.find(iStart);
  if (at == std::string::npos) return at;
  // Only spaces may stand between iStart and the closing \"/>\". An extra attribute or a child
  // element therefore gives npos, just as a missing element does.
  const std::size_t end = iText.find_first_not_of(' ', at + iStart.size());
  return iText.compare(end, 2, "/>") == 0 ? at : std::string::npos;
}

// Each Run is a new process over the same settings folder, so the file is the only thing that
// passes from one to the next.
class DebugVariableFileAcrossProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(_settings.Path().empty());
    // Without this check a missing probe would show up as puzzling output mismatches in every
    // test.
    ASSERT_TRUE(FileExists(ProbeProgram()))
        << "QORUtDebugVariableProbe is not built: " << ProbeProgram();
    _environment.settingsFolder = _settings.Path();
  }

  ProbeResult Run(const std::vector<std::string>& iArguments) {
    return RunProbe(_environment, iArguments);
  }
  std::string FilePath() const { return _settings.File(kFileName); }

  TestFolder _settings;
  ProbeEnvironment _environment;
};

TEST_F(DebugVariableFileAcrossProcesses, ChangedValuesSurviveARestart) {
  // Each group of four is one command: declare, kind, name, default. A probe carries out its
  // commands in order, so the same list can be followed by set or print.
  const std::vector<std::string> declarations = {
      "declare", "bool",   "P.Flag",   "false", "declare", "int",    "P.Int",  "1",
      "declare", "double", "P.Double", "0.5",   "declare", "string", "P.Text", "d"};
  std::vector<std::string> first = declarations;
  // The values are chosen to be altered on the way. The double comes back as 0.123457, with six
  // significant digits, and the string holds characters that XML must escape.
  for (const char* step : {"set", "P.Flag", "true", "set", "P.Int", "42", "set", "P.Double",
                           "0.1234567", "set", "P.Text", "<a & \"b\">"})
    first.push_back(step);
  ASSERT_EQ(Run(first).exitCode, 0);
  ASSERT_TRUE(FileExists(FilePath()));

  std::vector<std::string> second = declarations;
  // Printing comes first and so shows what was read from the file. The set after it saves P.Int at
  // its default for the third process.
  for (const char* step : {"print", "set", "P.Int", "1"}) second.push_back(step);
  const ProbeResult restarted = Run(second);
  EXPECT_EQ(restarted.exitCode, 0);
  EXPECT_EQ(restarted.output,
            "P.Flag=true changed\nP.Int=42 changed\nP.Double=0.123457 changed\n"
            "P.Text=<a & \"b\"> changed\n");

  // Set back to its default, a variable starts at its default again.
  std::vector<std::string> third = declarations;
  third.push_back("print");
  EXPECT_EQ(Run(third).output,
            "P.Flag=true changed\nP.Int=1 default\nP.Double=0.123457 changed\n"
            "P.Text=<a & \"b\"> changed\n");
}

TEST_F(DebugVariableFileAcrossProcesses, OutsideTheDevelopmentStageNothingIsReadOrWritten) {
  ProbeEnvironment outside = _environment;
  outside.developmentStage = false;
  // There is no file yet, so this covers writing alone. The set succeeds and the process ends
  // normally although nothing is saved.
  EXPECT_EQ(RunProbe(outside, {"declare", "int", "P.Int", "1", "set", "P.Int", "5"}).exitCode, 0);
  EXPECT_FALSE(FileExists(FilePath()));

  // Saves a real file from within the stage, so that the next run has something it could wrongly
  // read or overwrite.
  ASSERT_EQ(Run({"declare", "int", "P.Int", "1", "set", "P.Int", "5"}).exitCode, 0);
  const auto saved = ReadWholeFile(FilePath());
  ASSERT_TRUE(saved);
  const ProbeResult result =
      RunProbe(outside, {"declare", "int", "P.Int", "1", "print", "set", "P.Int", "9"});
  // Shows 1 and not the saved 5, so the file was not read. The set to 9 that follows must leave
  // its bytes as they were.
  EXPECT_EQ(result.output, "P.Int=1 default\n");
  EXPECT_EQ(ReadWholeFile(FilePath()), saved);
}

TEST_F(DebugVariableFileAcrossProcesses, AnUnreadableFileLeavesEveryDefault) {
  const std::string valid = Document(Element("P.Int", "5", "false"));
  struct Row {
    const char* what;
    std::string content;
  };
  // Several rows contain a complete element with the value 5, yet the default is expected: a
  // document that is not well formed gives no values at all, not even those before the error. The
  // truncated row keeps 81 + 20 = 101 of 163 bytes and ends right after the 5. The binary row
  // states its length of 6 because its first byte is zero and would otherwise end the string.
  const Row rows[] = {
      {"empty", ""},
      {"not XML", "P.Int=5\n"},
      {"truncated", valid.substr(0, valid.size() / 2 + 20)},
      {"unclosed root", "<QORUtDebugVariables>" + Element("P.Int", "5", "false")},
      {"binary", std::string("\0\xff\xfe<\x01\x80", 6)},
      {"two roots", Element("P.Int", "5", "false") + Element("P.Int", "6", "false")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(WriteWholeFile(FilePath(), row.content));
    const ProbeResult result = Run({"declare", "int", "P.Int", "1", "print"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "P.Int=1 default\n");
  }
  // Two cases that a row's content cannot express: no file at all, and a folder standing at the
  // file's path.
  std::filesystem::remove(FilePath());
  EXPECT_EQ(Run({"declare", "int", "P.Int", "1", "print"}).output, "P.Int=1 default\n");
  std::filesystem::create_directory(FilePath());
  EXPECT_EQ(Run({"declare", "int", "P.Int", "1", "print"}).output, "P.Int=1 default\n");
}

TEST_F(DebugVariableFileAcrossProcesses, ReadingKeepsTheLastNonDefaultElementOfEachName) {
  struct Row {
    const char* what;
    std::string elements;
    const char* expected;
  };
  // An element counts unless IsDefault is true or 1, and leaving the attribute out counts as not
  // default. Default elements are passed over rather than applied, so 5 followed by a default 6
  // stays 5, while 5 followed by a non-default 6 gives 6. A value that does not read as the
  // variable's type leaves the default.
  const Row rows[] = {
      {"IsDefault false", Element("P.Int", "5", "false"), "P.Int=5 changed\n"},
      {"IsDefault missing", Element("P.Int", "5", ""), "P.Int=5 changed\n"},
      {"IsDefault true", Element("P.Int", "5", "true"), "P.Int=1 default\n"},
      {"IsDefault 1", Element("P.Int", "5", "1"), "P.Int=1 default\n"},
      {"later element wins", Element("P.Int", "5", "false") + Element("P.Int", "6", "false"),
       "P.Int=6 changed\n"},
      {"a later default element leaves the earlier value",
       Element("P.Int", "5", "false") + Element("P.Int", "6", "true"), "P.Int=5 changed\n"},
      {"value that does not read", Element("P.Int", "abc", "false"), "P.Int=1 default\n"},
      {"nested element", "<Group>" + Element("P.Int", "7", "false") + "</Group>",
       "P.Int=7 changed\n"},
      {"other names only", Element("P.Other", "7", "false"), "P.Int=1 default\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The probe only declares and prints, so no save changes the file, and each row starts from
    // exactly the text written here.
    ASSERT_TRUE(WriteWholeFile(FilePath(), Document(row.elements)));
    EXPECT_EQ(Run({"declare", "int", "P.Int", "1", "print"}).output, row.expected);
  }

  // Any root name will do: the elements are looked for wherever they stand.
  ASSERT_TRUE(WriteWholeFile(FilePath(), "<Other>" + Element("P.Int", "8", "false") + "</Other>"));
  EXPECT_EQ(Run({"declare", "int", "P.Int", "1", "print"}).output, "P.Int=8 changed\n");
}

TEST_F(DebugVariableFileAcrossProcesses, ASaveKeepsTheValuesOfVariablesItDoesNotKnow) {
  // P.Elsewhere and P.Twice are unknown to the process that saves next. P.Stale is marked as
  // default, and the last P.Twice element is too, so neither of those two supplies a value.
  ASSERT_TRUE(WriteWholeFile(
      FilePath(),
      Document(Element("P.Elsewhere", "kept", "false") + Element("P.Int", "5", "false") +
               Element("P.Stale", "old", "true") + Element("P.Twice", "first", "false") +
               Element("P.Twice", "second", "false") + Element("P.Twice", "ignored", "true"))));
  // This process declares P.Int alone, yet its save writes the whole file. It has to carry over
  // the values it read for other names, or they would be lost.
  ASSERT_EQ(Run({"declare", "int", "P.Int", "1", "set", "P.Int", "7"}).exitCode, 0);
  // Declares all four names, because a value from the file can be printed only once its variable
  // exists.
  const ProbeResult later =
      Run({"declare", "string", "P.Elsewhere", "d", "declare", "int", "P.Int", "1", "declare",
           "string", "P.Stale", "d", "declare", "string", "P.Twice", "d", "print"});
  EXPECT_EQ(
      later.output,
      "P.Elsewhere=kept changed\nP.Int=7 changed\nP.Stale=d default\nP.Twice=second changed\n");
}

TEST_F(DebugVariableFileAcrossProcesses, TestingModeDropsSavedValuesAndUsesItsOwnFile) {
  ASSERT_TRUE(WriteWholeFile(
      FilePath(), Document(Element("P.Int", "5", "false") + Element("P.Later", "9", "false"))));
  const auto ordinary = ReadWholeFile(FilePath());
  // The first print shows the 5 that was read. Switching to testing puts P.Int back to 1, and
  // P.Later, declared only afterwards, gets its default instead of the 9 in the file. The set to 3
  // is then saved in the testing file.
  const ProbeResult result = Run({"declare", "int", "P.Int", "1", "print", "testing", "print",
                                  "declare", "int", "P.Later", "1", "set", "P.Int", "3", "print"});
  EXPECT_EQ(result.output,
            "P.Int=5 changed\nP.Int=1 default\nP.Int=3 changed\nP.Later=1 default\n");
  // Testing mode must not touch the ordinary file, so its bytes are compared and not only its
  // values.
  EXPECT_EQ(ReadWholeFile(FilePath()), ordinary);
  const auto testing = ReadWholeFile(_settings.File(kTestingFileName));
  ASSERT_TRUE(testing);
  EXPECT_NE(testing->find("Name=\"P.Int\" Value=\"3\""), std::string::npos);
}

TEST_F(DebugVariableFileAcrossProcesses, WithoutAWritableSettingsFolderNothingIsSaved) {
  const TestFolder other;
  const std::string plainFile = other.File("plain");
  ASSERT_TRUE(WriteWholeFile(plainFile, "not a folder"));
  struct Row {
    const char* what;
    std::optional<std::string> folder;
  };
  // An absent variable and an empty one are separate cases. The last two give a path that does not
  // exist and one that names a plain file.
  const Row rows[] = {
      {"unset", std::nullopt},
      {"empty", std::string()},
      {"missing folder", other.File("missing")},
      {"a file, not a folder", plainFile},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ProbeEnvironment environment;
    environment.settingsFolder = row.folder;
    const ProbeResult result =
        RunProbe(environment, {"declare", "int", "P.Int", "1", "set", "P.Int", "5", "print"});
    EXPECT_EQ(result.exitCode, 0);
    // A failed save is silent: the new value holds in memory and the process ends normally.
    EXPECT_EQ(result.output, "P.Int=5 changed\n");
  }
  // The plain file is still the only entry, so the missing folder was not created and nothing was
  // left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other.Path()), {}), 1);
  EXPECT_EQ(ReadWholeFile(plainFile), "not a folder");
}

TEST_F(DebugVariableFileAcrossProcesses, AFolderInTheFilesPlaceIsLeftAsItWas) {
  std::filesystem::create_directory(FilePath());
  EXPECT_EQ(Run({"declare", "int", "P.Int", "1", "set", "P.Int", "5", "print"}).output,
            "P.Int=5 changed\n");
  EXPECT_TRUE(std::filesystem::is_directory(FilePath()));
  // The folder is the only entry, so the failed save left no partly written file next to it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_settings.Path()), {}), 1);
}

TEST_F(DebugVariableFileAcrossProcesses, AReadOnlySettingsFolderKeepsTheOldFile) {
  ASSERT_EQ(Run({"declare", "int", "P.Int", "1", "set", "P.Int", "5"}).exitCode, 0);
  const auto saved = ReadWholeFile(FilePath());
  ASSERT_TRUE(saved);
  // Takes the write permission away from everyone, so that nothing can be created or replaced in
  // the folder.
  chmod(_settings.Path().c_str(), 0555);
  // Some users, such as root, are not held back by permissions, and the test would then prove
  // nothing. The mode is put back before skipping so that the folder can be cleaned up.
  if (access(_settings.Path().c_str(), W_OK) == 0) {
    chmod(_settings.Path().c_str(), 0755);
    GTEST_SKIP() << "permissions do not bind this user";
  }
  EXPECT_EQ(Run({"declare", "int", "P.Int", "1", "set", "P.Int", "6"}).exitCode, 0);
  // Restored before the comparison, so a failure there cannot leave a folder that is hard to
  // remove.
  chmod(_settings.Path().c_str(), 0755);
  EXPECT_EQ(ReadWholeFile(FilePath()), saved);
}

TEST_F(DebugVariableFileAcrossProcesses, NamesAndValuesOfAnyContentComeBack) {
  // Each row strains something different: markup characters, text beyond ASCII with a surrogate
  // pair, white space that XML readers turn into plain spaces unless it is written as character
  // references, outer spaces, an empty value and a long one.
  const std::u16string rows[] = {
      u"<tag attr=\"v\" other='w'>&amp; &lt; ]]>",
      u"\u00e9\u00df\u4e2d\u6587 \U0001F600",
      u"tab\there\nnew line\r\nreturn",
      u"  leading and trailing  ",
      u"",
      std::u16string(12000, u'v'),
  };
  for (const std::u16string& text : rows) {
    SCOPED_TRACE(text.substr(0, 40).size());
    // Saved values of unknown variables are carried over, so without this the file would collect
    // the names of earlier rows.
    std::filesystem::remove(FilePath());
    // The same text goes into the name and the value, as both are attributes and need the same
    // escaping.
    const std::string name = HexArgument(u"Name " + text);
    ASSERT_EQ(Run({"declare", "string", name, "default", "set", name, HexArgument(text)}).exitCode,
              0);
    // The probe prints bare digits, so the four characters of \"hex:\" are cut off. For the empty
    // row this gives 004e0061006d00650020= followed by \" changed\".
    const std::string expected =
        HexArgument(u"Name " + text).substr(4) + "=" + HexArgument(text).substr(4) + " changed\n";
    EXPECT_EQ(Run({"declare", "string", name, "default", "printhex"}).output, expected);
  }
}

TEST_F(DebugVariableFileAcrossProcesses, AProcessKilledWhileWritingLeavesThePreviousFile) {
  ASSERT_EQ(Run({"declare", "string", "P.Big", "", "big", "P.Big", "A", "1000"}).exitCode, 0);
  const auto previous = ReadWholeFile(FilePath());
  ASSERT_TRUE(previous);
  // The system ends the process the moment the new text passes 64 KiB.
  const ProbeResult killed = Run({"declare", "string", "P.Big", "", "limit", "65536", "big",
                                  "P.Big", "B", "1000000", "print"});
  // A child ended by a signal is reported as 128 plus the signal number. SIGXFSZ is the signal for
  // passing the file size limit.
  EXPECT_EQ(killed.exitCode, 128 + SIGXFSZ);
  // Nothing was printed, so the process ended during the save and never reached the print command.
  EXPECT_EQ(killed.output, "");
  // This holds only if the new text is not written over the saved file in place, since a million
  // characters do not fit under the limit.
  EXPECT_EQ(ReadWholeFile(FilePath()), previous);
  EXPECT_EQ(Run({"declare", "string", "P.Big", "", "print"}).output,
            "P.Big=" + std::string(1000, 'A') + " changed\n");
}

TEST_F(DebugVariableFileAcrossProcesses, AKilledSaveLeavesAWholeFile) {
  // 2,097,152 characters make each save long enough for a kill to have a fair chance of landing
  // inside one.
  constexpr int kLength = 1 << 21;
  ASSERT_EQ(Run({"declare", "string", "P.Big", "", "big", "P.Big", "A", std::to_string(kLength)})
                .exitCode,
            0);
  // A fixed seed gives the same series of delays in every run, though where each kill lands still
  // depends on the machine.
  std::mt19937 random(20240611u);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    {
      ProbeProcess saver(_environment, {"declare", "string", "P.Big", "", "saveloop", "P.Big",
                                        std::to_string(kLength)});
      ASSERT_TRUE(saver.Started());
      // Waits for a first finished save, so the delay is measured from a process that is already
      // in its loop and not from one still starting.
      ASSERT_TRUE(saver.ReadUntil("saved\n"));
      // Waits less than 40 milliseconds, a different time in each round, to spread the kills over
      // the stages of a save.
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
      saver.Kill();
    }
    const auto text = ReadWholeFile(FilePath());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("</QORUtDebugVariables>"), std::string::npos);
    const ProbeResult reader = Run({"declare", "string", "P.Big", "", "print"});
    // 6 + 2,097,152 + 9 = 2,097,167 characters. A lost or shortened value fails here, before the
    // output is indexed.
    ASSERT_EQ(reader.output.size(),
              std::string("P.Big=").size() + kLength + std::string(" changed\n").size());
    const char letter = reader.output[6];
    EXPECT_TRUE(letter == 'A' || letter == 'B' || letter == 'C');
    // The value starts at index 6, after \"P.Big=\", and the first different character must be the
    // space behind it. One letter throughout means that the file holds a single save and not a mix
    // of two.
    EXPECT_EQ(reader.output.find_first_not_of(letter, 6), 6u + kLength);
  }
}

// Saving within this process: the document as written, and which setters save.
class DebugVariableFileSaving : public ::testing::Test {
 protected:
  std::string FilePath() const { return _settings.File(kFileName); }

  TestFolder _settings;
  // Must stay below _settings, because members are initialised in the order of their declaration
  // and this one uses the folder's path.
  ScopedEnvVar _settingsPath{"PLXUserSettingPath", _settings.Path()};
  PLXDevelopmentStageScope _stage{true};
};

TEST_F(DebugVariableFileSaving, TheDocumentListsEveryRegisteredVariableInNameOrder) {
  // Built in the order B, A, C, so the order by name in the file cannot come from the order of
  // registration.
  QORUtDebugVariableBool flag("DbgFileTest.B", false, "src\\b", 7);
  QORUtDebugVariableDouble real("DbgFileTest.A", 2000000.0, "src\\a", 12);
  QORUtDebugVariableString text("DbgFileTest.C", "x", "src\\c", 3);
  // Changing this one variable saves them all, including the two still at their defaults.
  flag = true;

  const auto written = ReadWholeFile(FilePath());
  ASSERT_TRUE(written);
  // A search backwards from position 0 matches only at the very start, so nothing may come before
  // the XML declaration.
  EXPECT_EQ(written->rfind("<?xml", 0), 0u);
  EXPECT_NE(written->find("encoding=\"UTF-8\""), std::string::npos);
  EXPECT_NE(written->find("\n<QORUtDebugVariables>"), std::string::npos);
  EXPECT_NE(written->find("\n  <QORUtDebugVariable Name="), std::string::npos);
  // 2000000.0 is written in its short form, 2e+06. The helper also makes sure that no further
  // attribute follows Line.
  const std::size_t a = FindEmptyElement(*written,
                                         "<QORUtDebugVariable Name=\"DbgFileTest.A\" "
                                         "Value=\"2e+06\" IsDefault=\"true\" File=\"src\\a\" "
                                         "Line=\"12\"");
  const std::size_t b = FindEmptyElement(*written,
                                         "<QORUtDebugVariable Name=\"DbgFileTest.B\" "
                                         "Value=\"true\" IsDefault=\"false\" File=\"src\\b\" "
                                         "Line=\"7\"");
  const std::size_t c = FindEmptyElement(
      *written,
      "<QORUtDebugVariable Name=\"DbgFileTest.C\" Value=\"x\" IsDefault=\"true\" File=\"src\\c\" "
      "Line=\"3\"");
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  ASSERT_NE(c, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);

  // Every element is one registered variable, in increasing order of name.
  std::vector<std::string> names;
  for (std::size_t at = written->find("Name=\""); at != std::string::npos;
       at = written->find("Name=\"", at + 1)) {
    // Skips the six characters of Name=\" to reach the first character of the name.
    const std::size_t start = at + 6;
    names.push_back(written->substr(start, written->find('"', start) - start));
  }
  // The strict comparison also rules out a name that is listed twice.
  for (std::size_t i = 1; i < names.size(); ++i) EXPECT_LT(names[i - 1], names[i]);
  // The last \"<\" in the text opens the closing root tag, so no markup follows it.
  EXPECT_EQ(written->find("</QORUtDebugVariables>"), written->rfind("<"));
}

TEST_F(DebugVariableFileSaving, OnlyAChangeWithSavingWritesTheFile) {
  struct Row {
    const char* what;
    void (*action)(QORUtDebugVariableInt&);
    bool writes;
  };
  // Two things are needed for a write: the value must differ from the current one, and saving must
  // be asked for. A plain assignment asks for it by itself. Setting 1 with saving writes nothing
  // since 1 is already there, and a bool given by name to an int variable is refused.
  const Row rows[] = {
      {"assigning the current value", [](QORUtDebugVariableInt& v) { v = 1; }, false},
      {"assigning another value", [](QORUtDebugVariableInt& v) { v = 2; }, true},
      {"setting without saving", [](QORUtDebugVariableInt& v) { v.SetValue(2, false); }, false},
      {"setting with saving", [](QORUtDebugVariableInt& v) { v.SetValue(2, true); }, true},
      {"setting the current value with saving",
       [](QORUtDebugVariableInt& v) { v.SetValue(1, true); }, false},
      {"a text that does not read", [](QORUtDebugVariableInt& v) { v.SetValueString("abc", true); },
       false},
      {"a text that reads", [](QORUtDebugVariableInt& v) { v.SetValueString("3", true); }, true},
      {"by name with saving",
       [](QORUtDebugVariableInt&) { QORUtDebugVariable::SetValue("DbgFileTest.Int", 4, true); },
       true},
      {"by name, another type",
       [](QORUtDebugVariableInt&) { QORUtDebugVariable::SetValue("DbgFileTest.Int", true, true); },
       false},
      {"resetting a default value", [](QORUtDebugVariableInt& v) { v.ResetValue(true); }, false},
      {"resetting a changed value",
       [](QORUtDebugVariableInt& v) {
         // Moves away from the default without saving, so a file found afterwards can only come
         // from the reset.
         v.SetValue(5, false);
         v.ResetValue(true);
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts with no file and a new variable at 1, so neither a file nor a value from the
    // row before can decide the result.
    std::filesystem::remove(FilePath());
    QORUtDebugVariableInt variable("DbgFileTest.Int", 1, "src\\int", 1);
    row.action(variable);
    EXPECT_EQ(FileExists(FilePath()), row.writes);
  }
}

TEST_F(DebugVariableFileSaving, OutsideTheDevelopmentStageASaveWritesNothing) {
  // Overrides the fixture's stage for this test only.
  PLXDevelopmentStageScope outside(false);
  QORUtDebugVariableBool flag("DbgFileTest.B", false, "src\\b", 7);
  flag = true;
  // The result tells whether the variable took the value, not whether it was saved: it is true
  // here although no file appears.
  EXPECT_TRUE(QORUtDebugVariable::SetValue("DbgFileTest.B", false, true));
  EXPECT_FALSE(FileExists(FilePath()));
}

}  // namespace
