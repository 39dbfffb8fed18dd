// The tool's --json listings are valid JSON whatever bytes the names and values hold, and say
// what the text listings say.
#include <gtest/gtest.h>

#include <string>

#include "JsonReader.h"
#include "PLXDictionary.h"
#include "QORUtGeneralModule.h"
#include "QORUtTestEnvironment.h"
#include "QorutJson.h"
#include "QorutToolRunner.h"

namespace {

using qorut_test::JsonReader;
using qorut_test::JsonValue;
using qorut_test::RunQorut;

// Checks that what qorut writes as JSON can be parsed and carries the right values. The first test
// calls the string encoder directly; the others run the tool with --json, parse its output with
// JsonReader and look members up by name. Expected values come from the library linked into the
// test program or from variables the test sets, so tool and library must agree. Lookups give a
// pointer that is null for a missing member, and tests generally assert on it before using it.
TEST(QorutJson, StringsAreValidJsonAndKeepWhatTheyCan) {
  // Valid text, control characters and a zero byte must come back unchanged. Of invalid UTF-8 each
  // byte is replaced on its own by U+FFFD: the cut sequence E2 82 gives two replacements and the
  // surrogate ED A0 80 gives three. The explicit length 8 keeps the text behind the zero byte.
  const struct {
    std::string raw;
    std::string read;  // what a JSON reader gets back
  } rows[] = {
      {"plain", "plain"},
      {"quote \" and backslash \\", "quote \" and backslash \\"},
      {"lines\n\r\ttab", "lines\n\r\ttab"},
      {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
      {"\x01\x1f\x7f", "\x01\x1f\x7f"},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
      {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.raw);
    // Encoding and reading back compares the meaning, so the encoder is free in how it escapes a
    // character.
    const std::optional<JsonValue> value = JsonReader::Read(QorutJsonString(row.raw));
    ASSERT_TRUE(value.has_value()) << QorutJsonString(row.raw);
    EXPECT_EQ(value->text, row.read);
  }
}

TEST(QorutJson, InfoListsTheVersionLibrariesAndEveryDictionaryEntry) {
  const auto result = RunQorut({"info", "--json"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::optional<JsonValue> info = JsonReader::Read(result.out);
  ASSERT_TRUE(info.has_value()) << result.out;
  ASSERT_NE(info->Find("version"), nullptr);
  EXPECT_EQ(info->Find("version")->text, QORUtGeneralVersion());
  const JsonValue* libraries = info->Find("libraries");
  ASSERT_NE(libraries, nullptr);
  // Fatal, because the next line reads the first element.
  ASSERT_FALSE(libraries->elements.empty());
  EXPECT_EQ(libraries->elements[0].Find("name")->text, "ICU");
  const JsonValue* dictionary = info->Find("dictionary");
  ASSERT_NE(dictionary, nullptr);
  const std::vector<PLXDictionaryEntry> entries = PLXGetDictionaryEntries();
  // The sizes must match before the loop indexes both lists together. The loop then expects the
  // entries in the order the library gives them.
  ASSERT_EQ(dictionary->elements.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(dictionary->elements[i].Find("name")->text, entries[i].name);
    EXPECT_EQ(dictionary->elements[i].Find("identifier")->text,
              PLXGuidToString(entries[i].identifier));
  }
}

TEST(QorutJson, DbgVarListGivesEveryVariableWithItsFields) {
  const auto result = RunQorut({"dbgvar", "list", "--json"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::optional<JsonValue> listing = JsonReader::Read(result.out);
  ASSERT_TRUE(listing.has_value()) << result.out;
  const JsonValue* variables = listing->Find("variables");
  ASSERT_NE(variables, nullptr);
  // The loop would pass on an empty list, so one known variable must have been seen by the end.
  bool sawAlphaMode = false;
  for (const JsonValue& variable : variables->elements) {
    // Fatal inside the loop, so the lookups of name and type that follow have something to point
    // to.
    for (const char* field : {"name", "type", "value", "default", "declaredAt"})
      ASSERT_NE(variable.Find(field), nullptr) << field;
    if (variable.Find("name")->text == "Alpha Mode") {
      sawAlphaMode = true;
      EXPECT_EQ(variable.Find("type")->text, "bool");
    }
  }
  EXPECT_TRUE(sawAlphaMode);
  // Both members must be present, whether or not the values are being kept. Their content is left
  // open.
  ASSERT_NE(listing->Find("keptIn"), nullptr);
  ASSERT_NE(listing->Find("notKeptBecause"), nullptr);
}

// Environment values are bytes: whatever they hold, the output parses and gives them back
// (invalid UTF-8 replaced).
TEST(QorutJson, EnvKeepsHostileValuesValid) {
  TestFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  // The value holds a quote, a backslash, a tab, a control character and a byte that is not UTF-8.
  // The literal is split because the e would otherwise be read as another hex digit of \xFF.
  const std::string hostile =
      "a\"b\\c\td\x01\xFF"
      "e";
  ScopedEnvVar graphic("PLXGraphicPath", hostile);
  ScopedEnvVar settings("PLXUserSettingPath", folder.Path());
  const auto result = RunQorut({"env", "--json"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::optional<JsonValue> env = JsonReader::Read(result.out);
  ASSERT_TRUE(env.has_value()) << result.out;
  const JsonValue* graphicPath = env->Find("graphicPath");
  ASSERT_NE(graphicPath, nullptr);
  // Everything survives the round trip except the byte FF, which comes back as U+FFFD, the bytes
  // EF BF BD.
  EXPECT_EQ(graphicPath->Find("PLXGraphicPath")->text,
            "a\"b\\c\td\x01\xEF\xBF\xBD"
            "e");
  const JsonValue* settingsFolder = env->Find("settings")->Find("folder");
  EXPECT_EQ(settingsFolder->Find("path")->text, folder.Path());
  EXPECT_TRUE(settingsFolder->Find("exists")->boolean);
  // This test sets no PLXTemp, and the missing value has to be a JSON null, which a reader can
  // tell from an empty string.
  EXPECT_EQ(env->Find("temporary")->Find("PLXTemp")->Find("path")->kind, JsonValue::Kind::Null);
}

TEST(QorutJson, ListingsRefuseOtherArguments) {
  // A misspelled option, a word too many and an unknown format. Each gives status 2 and an empty
  // standard output, so a script reading the listing never gets a part of one.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"info", "--jsn"}, {"env", "--json", "x"}, {"dbgvar", "list", "--yaml"}}) {
    SCOPED_TRACE(args[0]);
    const auto result = RunQorut(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
