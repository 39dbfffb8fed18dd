// The flat template format: values wrapped in a tag, values pulled out of tagged texts, and the
// lines of a template file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PLXListValPLXUnicodeString.h"
#include "QORUtTestEnvironment.h"
#include "QORUtXMLServices.h"

namespace {

// Wraps values in tags, takes them out again and reads template files by line, treating the format
// as plain text. A value is what stands between the first opening tag and the next closing tag,
// without regard to nesting or escaping. Output lists are appended to, which the tests check by
// putting "before" in first. The library's lists count from 1 and are copied into a vector, so
// that a whole list is compared at once.
std::vector<std::string> Texts(const PLXListValPLXUnicodeString& iList) {
  std::vector<std::string> texts;
  for (int i = 1; i <= iList.Size(); ++i) texts.push_back(iList[i].ConvertToUTF8());
  return texts;
}

TEST(XMLTemplateTest, BuiltTemplatesGiveTheirValueBack) {
  const PLXUnicodeString text = QORUtXMLServices::BuildTemplateXML("5", "Count");
  EXPECT_EQ(text, "<Count>5</Count>");
  bool found = false;
  EXPECT_EQ(QORUtXMLServices::RetrieveXMLData(text, "Count", &found), "5");
  EXPECT_TRUE(found);
  // An empty tag name is accepted and yields the bare marks.
  EXPECT_EQ(QORUtXMLServices::BuildTemplateXML("a<b>&", ""), "<>a<b>&</>");  // no escaping
}

TEST(XMLTemplateTest, RetrieveTakesTheFirstOpeningTagAndTheFirstClosingTagAfterIt) {
  struct Row {
    const char* text;
    const char* tag;
    const char* value;
    bool found;
  };
  // In the nested row the value starts after the first opening tag and ends at the first closing
  // one, which leaves "<a>inner" with the inner opening tag in it.
  const Row rows[] = {
      {"<Count>5</Count>", "Count", "5", true},
      {"head <a>x</a> <a>y</a>", "a", "x", true},
      {"<a></a>", "a", "", true},
      {"<a><a>inner</a></a>", "a", "<a>inner", true},
      {"<A>5</A>", "a", "", false},  // tags are matched case-sensitively
      {"no tags", "a", "", false},
      {"<a>open only", "a", "", false},
      {"close only</a>", "a", "", false},
      // a closing tag before the opening one closes nothing; the next one after it does
      {"</a><a>5</a>", "a", "5", true},
      {"</a><a>5", "a", "", false},
      {"", "", "", false},
      {"<>x</>", "", "x", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // The flag starts as the opposite of the expected answer, so the call has to write it in both
    // cases.
    bool found = !row.found;
    EXPECT_EQ(QORUtXMLServices::RetrieveXMLData(row.text, row.tag, &found), row.value);
    EXPECT_EQ(found, row.found);
    // The flag may be left out, and the value is then the same.
    EXPECT_EQ(QORUtXMLServices::RetrieveXMLData(row.text, row.tag), row.value);
  }
}

TEST(XMLTemplateTest, RetrieveFromAListAppendsOnlyTheValuesFound) {
  PLXListValPLXUnicodeString texts;
  // The third text has its tags but an empty value, and it adds nothing to the list, although the
  // single-text form reports such a value as found.
  for (const char* text : {"<v>1</v>", "nothing", "<v></v>", "x<v>3</v>y"}) texts.Append(text);
  PLXListValPLXUnicodeString values;
  values.Append("before");
  QORUtXMLServices::RetrieveXMLData(texts, "v", values);
  EXPECT_EQ(Texts(values), (std::vector<std::string>{"before", "1", "3"}));
}

TEST(XMLTemplateTest, ReadTemplateAppendsTheLinesWithTheirEnds) {
  const TestFolder folder;
  const std::string path = folder.File("template.txt");
  // A line of 3000 characters has to arrive as one entry, not in pieces.
  const std::string longLine(3000, 'L');
  ASSERT_TRUE(WriteWholeFile(path, "<a>1</a>\n\n" + longLine + "\n\xC3\xA9t\xC3\xA9\nlast"));
  PLXListValPLXUnicodeString lines;
  lines.Append("before");
  ASSERT_EQ(QORUtXMLServices::ReadTemplate(path.c_str(), lines), S_OK);
  // The blank line stays as an entry of its own, and the last line gets no line end because the
  // file has none there.
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"before", "<a>1</a>\n", "\n", longLine + "\n",
                                                    "\xC3\xA9t\xC3\xA9\n", "last"}));
}

TEST(XMLTemplateTest, ReadTemplateOfNoFileFails) {
  const TestFolder folder;
  PLXListValPLXUnicodeString lines;
  EXPECT_EQ(QORUtXMLServices::ReadTemplate("", lines), E_FAIL);
  EXPECT_EQ(QORUtXMLServices::ReadTemplate((folder.Path() + "/missing.txt").c_str(), lines),
            E_FAIL);
  // A folder exists but cannot be read as a template, so it fails like a missing file.
  EXPECT_EQ(QORUtXMLServices::ReadTemplate(folder.Path().c_str(), lines), E_FAIL);
  ASSERT_TRUE(WriteWholeFile(folder.File("empty.txt"), ""));
  // An empty file can be opened and therefore succeeds without adding a line.
  EXPECT_EQ(QORUtXMLServices::ReadTemplate(folder.File("empty.txt").c_str(), lines), S_OK);
  EXPECT_EQ(lines.Size(), 0);
}

}  // namespace
