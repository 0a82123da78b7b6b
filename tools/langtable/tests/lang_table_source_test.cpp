#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/file_text.h"
#include "tools/langtable/lang_table_source.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

// The tab goes in front of a name once line has text, so no tab leads or trails. An extra tab
// would add an empty column.
std::string Header() {
  std::string line;
  for (const std::string& c : langtable::SourceColumns()) line += (line.empty() ? "" : "\t") + c;
  return line + "\n";
}

// A source row: the id, then the cells given, the rest of the 18 text columns empty.
std::string Line(const std::string& id, std::vector<std::string> cells = {}) {
  // The resize pads with empty cells, but it would also cut cells beyond the 18th. A row that is
  // too wide therefore has to be made by editing the finished line, as the "too many columns" case
  // does.
  cells.resize(langtable::SourceColumns().size() - 1);
  std::string line = id;
  for (const std::string& c : cells) line += "\t" + c;
  return line + "\n";
}

// Packs the accepted variations into one source: a leading byte order mark, ids that are neither
// sorted nor all positive (5, -2, 1), escapes, and a last row ending in CRLF. That row is written
// by hand: "1", "all" and 17 tabs make 19 columns.
TEST(LangTableSourceTest, GoodSourceCompilesToRowsInSourceOrder) {
  std::string source = "\xEF\xBB\xBF" + Header() +
                       Line("5", {"offer", "{0}点", "Get {0}", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                  "احصل على {0}", "note"}) +
                       Line("-2", {"", "", "two\\nlines\\tand \\\\ slash"}) + "1\tall" + std::string(17, '\t') + "\r\n";
  langtable::CompileResult r = langtable::CompileSource(source, "lang.tsv");
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  ASSERT_TRUE(r.table.has_value());
  ASSERT_EQ(r.table->items_size(), 3);
  const pb::t_QuarnwellLanguage& first = r.table->items(0);
  EXPECT_EQ(first.id(), 5);
  EXPECT_EQ(first.description(), "offer");
  EXPECT_EQ(first.chinese(), "{0}点");
  EXPECT_EQ(first.english(), "Get {0}");
  EXPECT_EQ(first.arabic(), "احصل على {0}");
  EXPECT_EQ(first.comment(), "note");
  EXPECT_FALSE(first.has_thailand());  // empty cells are left out of the file
  // Stays second although it is the smallest id: rows are not sorted by id.
  EXPECT_EQ(r.table->items(1).id(), -2);
  // The source text holds a backslash and a letter (written "\\n" in C++), and the compiled cell
  // holds the real line break, tab and single backslash.
  EXPECT_EQ(r.table->items(1).english(), "two\nlines\tand \\ slash");
  EXPECT_EQ(r.table->items(2).description(), "all");

  // The wire form reads back the same, and compiling is repeatable byte for byte.
  std::string bytes = langtable::Serialize(*r.table);
  pb::t_QuarnwellLanguage_List back;
  ASSERT_TRUE(back.ParseFromString(bytes));
  // Protobuf messages have no operator==, so the two tables are compared through their serialized
  // bytes.
  EXPECT_EQ(back.SerializeAsString(), r.table->SerializeAsString());
  EXPECT_EQ(langtable::Serialize(*langtable::CompileSource(source, "lang.tsv").table), bytes);
}

// Each case holds one fault and expects exactly one error, so a fault that sets off follow-up
// errors fails too. The expected text is a prefix, which lets a case leave out the end of a long
// message.
TEST(LangTableSourceTest, FaultsNameTheFileAndLine) {
  struct Case {
    const char* name;
    std::string source;
    std::string error;
  };
  const Case cases[] = {
      {"duplicate id", Header() + Line("1") + Line("2") + Line("1"), "t.tsv:4: duplicate id 1 (first on line 2)"},
      {"too few columns", Header() + "3\tdesc\tonly\n", "t.tsv:2: 3 columns, expected 19"},
      {"too many columns", Header() + Line("3").insert(1, "\textra"), "t.tsv:2: 20 columns, expected 19"},
      {"blank line", Header() + "\n" + Line("1"), "t.tsv:2: 1 columns, expected 19"},
      {"id not a number", Header() + Line("x1"), "t.tsv:2: id \"x1\" is not a 32-bit whole number"},
      {"id with a tail", Header() + Line("12a"), "t.tsv:2: id \"12a\""},
      {"id too large", Header() + Line("2147483648"), "t.tsv:2: id \"2147483648\""},
      {"empty id", Header() + Line(""), "t.tsv:2: id \"\""},
      {"bad UTF-8", Header() + Line("1", {"", "", std::string("caf\xC3")}), "t.tsv:2: not valid UTF-8"},
      {"encoded surrogate", Header() + Line("1", {"", "", std::string("\xED\xA0\x80")}), "t.tsv:2: not valid UTF-8"},
      {"overlong", Header() + Line("1", {"", "", std::string("\xC0\xAF")}), "t.tsv:2: not valid UTF-8"},
      {"unknown escape", Header() + Line("1", {"", "", "a\\qb"}), "t.tsv:2: column English: unknown escape \\q"},
      {"trailing backslash", Header() + Line("1", {"", "x\\"}), "t.tsv:2: column Chinese: a backslash ends the cell"},
      {"wrong header", "id\tDescription\tEnglish\n" + Line("1"), "t.tsv:1: the header must name the columns id"},
      {"empty file", "", "t.tsv:1: the file is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    langtable::CompileResult r = langtable::CompileSource(c.source, "t.tsv");
    EXPECT_FALSE(r.table.has_value());
    // The message is built on failure alone, when the size is 0 or at least 2, so errors[1] exists
    // whenever it is read. A failed ASSERT also ends the test, leaving the later cases unrun.
    ASSERT_EQ(r.errors.size(), 1u) << (r.errors.empty() ? "" : r.errors[1]);
    EXPECT_THAT(r.errors[0], testing::StartsWith(c.error));
  }
  // Every faulty row is reported, not only the first.
  langtable::CompileResult r = langtable::CompileSource(Header() + Line("a") + Line("1") + Line("1"), "t.tsv");
  EXPECT_THAT(r.errors, ElementsAre(HasSubstr("t.tsv:2:"), HasSubstr("t.tsv:4:")));
}

// The executable: writes the table, checks it, and fails with the source's faults.
class LangTableToolTest : public testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's files. Removing
    // the directory first clears what an earlier process with the same id may have left.
    dir = fs::temp_directory_path() / ("redblue_langtable_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before
  // the tool is started on it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
  // Exit code and stderr of the tool.
  std::pair<int, std::string> Run(const std::string& args) {
    // The shell splits args at spaces, which is how one string carries several arguments. The
    // redirection is needed because popen captures standard output alone, while the tool prints
    // its errors to stderr.
    std::string command = std::string(REDBLUE_LANGTABLE) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    // pclose waits for the tool and returns a wait status, from which WEXITSTATUS takes the exit
    // code.
    int status = ::pclose(pipe);
    return {WEXITSTATUS(status), out};
  }
  std::string P(const std::string& name) { return (dir / name).string(); }
};

// The steps build on each other: out.bytes from the first run is the file both later --check runs
// compare with.
TEST_F(LangTableToolTest, WritesChecksAndRejects) {
  Write("good.tsv", Header() + Line("1", {"", "一", "one"}));
  EXPECT_EQ(Run(P("good.tsv") + " " + P("out.bytes")).first, 0);
  std::optional<std::string> bytes = engine::ReadFileText(dir / "out.bytes");
  ASSERT_TRUE(bytes.has_value());
  pb::t_QuarnwellLanguage_List table;
  ASSERT_TRUE(table.ParseFromString(*bytes));
  EXPECT_EQ(table.items(0).english(), "one");
  EXPECT_EQ(Run("--check " + P("good.tsv") + " " + P("out.bytes")).first, 0);

  // Changing the source without compiling again leaves out.bytes stale, which --check must report.
  Write("good.tsv", Header() + Line("1", {"", "一", "uno"}));
  auto [stale, staleText] = Run("--check " + P("good.tsv") + " " + P("out.bytes"));
  EXPECT_EQ(stale, 1);
  EXPECT_THAT(staleText, HasSubstr("is not what"));

  Write("bad.tsv", Header() + Line("1") + Line("1"));
  auto [code, text] = Run(P("bad.tsv") + " " + P("bad.bytes"));
  EXPECT_EQ(code, 1);
  EXPECT_THAT(text, HasSubstr(P("bad.tsv") + ":3: duplicate id 1"));
  // The tool returns on source errors before it opens any output, so a failed compile leaves no
  // file behind.
  EXPECT_FALSE(fs::exists(dir / "bad.bytes"));
  EXPECT_EQ(Run(P("missing.tsv") + " " + P("x.bytes")).first, 1);
  // One argument is a usage error, told apart from a failed compile by exit code 2.
  EXPECT_EQ(Run(P("good.tsv")).first, 2);
}

}  // namespace
