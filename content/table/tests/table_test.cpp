/*
 * Checks the two table loaders, XlsxData over built-in resources and TableMgr over plain files,
 * along with the extension holder and the derived book arrays. Tests build a table's bytes from
 * the small field helpers, write them to a temporary folder and read them back through a loader.
 * TableTest points the resource root at that folder, and TableMgrTest also makes it the working
 * folder; both settings belong to the whole process, so each is put back afterwards. Captured log
 * lines are checked as results too, since loads report their time and their failures there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "content/table/book_details_arrays.h"
#include "content/table/extension_object.h"
#include "content/table/table_mgr.h"
#include "content/table/xlsx_data.h"
#include "core/log/tests/log_capture.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing_support::LogCapture;

// Wire-format pieces, written by hand so the tests fix the layout rather than echo it.
std::string Varint(std::uint64_t v) {
  // Seven bits a byte, lowest first, with the top bit set on each byte but the last. 300 gives
  // 0xAC 0x02: its low seven bits are 0x2C, and 2 is left over, so 0x80 is added; then 2 ends it.
  // The do-while gives zero its one byte.
  std::string out;
  do {
    std::uint8_t b = v & 0x7F;
    v >>= 7;
    out += static_cast<char>(v ? b | 0x80 : b);
  } while (v);
  return out;
}
// Wire type 0 leaves the tag's low three bits clear, so field 1 is 0x08. A negative value goes out
// as 64 bits, as protobuf does for an int32.
std::string IntField(int field, std::int64_t value) {
  return Varint(static_cast<std::uint64_t>(field) << 3) + Varint(static_cast<std::uint64_t>(value));
}
// Wire type 2 puts the length before the content: field 4 holding "one" is 0x22, 0x03 and the
// three letters.
std::string BytesField(int field, const std::string& bytes) {
  return Varint((static_cast<std::uint64_t>(field) << 3) | 2) + Varint(bytes.size()) + bytes;
}
// One element of the list's repeated items, which are field 1; rows set one after another
// therefore form a whole table.
std::string Row(const std::string& fields) { return BytesField(1, fields); }

// The two millisecond counts of a timing line, or nothing when the line has another form.
std::optional<std::pair<std::string, std::string>> ElapsedNumbers(const std::string& line) {
  const std::string head = "pb解析耗时:", middle = "ms 读取耗时:";
  auto digits = [](const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; };
  std::size_t mid = line.find(middle);
  if (!line.starts_with(head) || mid == std::string::npos || !line.ends_with("ms")) return std::nullopt;
  std::string a = line.substr(head.size(), mid - head.size());
  std::string b = line.substr(mid + middle.size(), line.size() - 2 - mid - middle.size());
  if (!digits(a) || !digits(b)) return std::nullopt;
  return std::make_pair(a, b);
}

// A built-in resource folder of its own, with the language table written on demand.
class TableTest : public testing::Test {
 protected:
  fs::path root;
  fs::path oldRoot;
  LogCapture logs;

  void SetUp() override {
    oldRoot = engine::Resources::Root();
    root = fs::temp_directory_path() / ("redblue_tables_" + std::to_string(::getpid()));
    // An earlier run with the same process id may have left its files here.
    fs::remove_all(root);
    fs::create_directories(root);
    engine::Resources::SetRoot(root);
  }
  void TearDown() override {
    // The root is put back first, so that it does not point at a deleted folder.
    engine::Resources::SetRoot(oldRoot);
    fs::remove_all(root);
  }
  void WriteLanguageTable(const std::string& bytes) {
    fs::create_directories(root / "Data");
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the index is rebuilt.
    std::ofstream(root / "Data" / "t_QuarnwellLanguage.bytes", std::ios::binary) << bytes;
    engine::Resources::RebuildIndex();
  }
};

// The odd rows and fields stand between sound rows, so a reader that gave up at one of them would
// lose the rows behind it.
TEST_F(TableTest, RowsReadByTheWireLayout) {
  std::string table =
      Row(IntField(1, 7) + BytesField(4, "Seven") + BytesField(3, "七")) +
      Row(BytesField(4, "no id")) +                                           // id 0
      Row(IntField(1, -3) + BytesField(18, "ثلاثة")) +                        // 10-byte varint
      IntField(2, 99) + BytesField(5, "top-level junk") +                     // other fields skipped
      Row(BytesField(16, "後") + IntField(1, 8)) +                            // any field order
      Row(IntField(1, 9) + BytesField(4, std::string("bad \xFF\xFE cell")));  // not UTF-8
  // One byte of tag and ten of value, as 64 bits at seven a byte need ten.
  ASSERT_EQ(IntField(1, -3).size(), 11u);
  WriteLanguageTable(table);

  XlsxData data;
  EXPECT_FALSE(data.languageTableBuilt());
  const pb::t_QuarnwellLanguage* seven = data.GetTazmerelTableById(7);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->english(), "Seven");
  EXPECT_EQ(seven->chinese(), "七");
  EXPECT_EQ(seven->japanese(), "");  // absent column
  ASSERT_NE(data.GetTazmerelTableById(0), nullptr);
  EXPECT_EQ(data.GetTazmerelTableById(0)->english(), "no id");
  ASSERT_NE(data.GetTazmerelTableById(-3), nullptr);
  EXPECT_EQ(data.GetTazmerelTableById(-3)->arabic(), "ثلاثة");
  ASSERT_NE(data.GetTazmerelTableById(8), nullptr);
  EXPECT_EQ(data.GetTazmerelTableById(8)->japanese(), "後");
  // A cell that is not UTF-8 reads as it stands and costs the table nothing.
  ASSERT_NE(data.GetTazmerelTableById(9), nullptr);
  EXPECT_EQ(data.GetTazmerelTableById(9)->english(), std::string("bad \xFF\xFE cell"));
  EXPECT_EQ(data.GetTazmerelTableById(2), nullptr);
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(TableTest, UnknownRowFieldsAreKeptInTheExtensionHolder) {
  std::string row = IntField(1, 4) + BytesField(20, "later column") + IntField(25, 12345) + BytesField(4, "Four");
  pb::t_QuarnwellLanguage_List list;
  ASSERT_TRUE(list.ParseFromString(Row(row)));
  pb::t_QuarnwellLanguage& parsed = *list.mutable_items(0);
  EXPECT_EQ(parsed.english(), "Four");

  google::protobuf::UnknownFieldSet* extra = pb::GetExtensionObject(parsed, false);
  ASSERT_NE(extra, nullptr);
  ASSERT_EQ(extra->field_count(), 2);
  EXPECT_EQ(extra->field(0).number(), 20);
  EXPECT_EQ(extra->field(0).length_delimited(), "later column");
  EXPECT_EQ(extra->field(1).number(), 25);
  EXPECT_EQ(extra->field(1).varint(), 12345u);
  // Written back, the unknown fields survive.
  pb::t_QuarnwellLanguage again;
  ASSERT_TRUE(again.ParseFromString(parsed.SerializeAsString()));
  EXPECT_EQ(again.GetReflection()->GetUnknownFields(again).field_count(), 2);

  pb::t_QuarnwellLanguage plain;
  // On a row with no unknown fields the flag alone decides between null and an empty holder.
  EXPECT_EQ(pb::GetExtensionObject(plain, false), nullptr);
  ASSERT_NE(pb::GetExtensionObject(plain, true), nullptr);
  EXPECT_EQ(pb::GetExtensionObject(plain, true)->field_count(), 0);
}

TEST_F(TableTest, DuplicateIdKeepsTheFirstRowReportsItAndLoadsTheRest) {
  WriteLanguageTable(Row(IntField(1, 5) + BytesField(4, "first")) + Row(IntField(1, 6) + BytesField(4, "six")) +
                     Row(IntField(1, 5) + BytesField(4, "second")) + Row(IntField(1, 7) + BytesField(4, "seven")));
  XlsxData data;
  ASSERT_NE(data.GetTazmerelTableById(5), nullptr);
  EXPECT_EQ(data.GetTazmerelTableById(5)->english(), "first");
  ASSERT_NE(data.GetTazmerelTableById(7), nullptr);  // after the duplicate
  EXPECT_EQ(data.GetTazmerelTableById(7)->english(), "seven");
  EXPECT_NE(data.GetTazmerelTableById(6), nullptr);
  // Four rows with one repeated id give exactly one line, for the row that was dropped.
  EXPECT_THAT(logs.Errors(), ElementsAre(HasSubstr("重复的id：5")));
}

TEST_F(TableTest, EmptyMissingAndBrokenTablesHaveNoRowsAndAreNotLoadedAgain) {
  // infos and errors are the log lines expected, in order. "elapsed" stands for a timing line,
  // whose number varies; an error is compared by its beginning only.
  struct Case {
    const char* name;
    std::optional<std::string> file;  // nothing: no resource at all
    std::vector<std::string> infos, errors;
  };
  // An empty file is a valid list of no rows, so it logs a time and no error, while a missing
  // resource returns before any time is logged. In the third case tag 0x0A announces 0x7F, or 127,
  // bytes and one follows. In the last, 0x0C is field 1 with wire type 4, an end-group that
  // nothing opened.
  const Case cases[] = {
      {"empty file", std::string(), {"elapsed"}, {}},
      {"missing", std::nullopt, {"空资源路径txt：Data/t_QuarnwellLanguage"}, {}},
      {"not protobuf", std::string("\x0A\x7F\x01", 3), {"elapsed"}, {"反序列化异常"}},
      {"end-group at top", std::string("\x0C", 1), {"elapsed"}, {"反序列化异常"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the missing case would find the good table that the case before it wrote.
    fs::remove_all(root / "Data");
    if (c.file) WriteLanguageTable(*c.file);
    // Needed for the missing case, which skips WriteLanguageTable and its rebuild.
    engine::Resources::RebuildIndex();
    logs.Clear();

    XlsxData data;
    EXPECT_EQ(data.GetTazmerelTableById(0), nullptr);
    EXPECT_TRUE(data.languageTableBuilt());
    // Even once the file is good, the same set does not look again.
    WriteLanguageTable(Row(IntField(1, 0)));
    EXPECT_EQ(data.GetTazmerelTableById(0), nullptr);

    std::vector<std::string> infos = logs.Infos(), errors = logs.Errors();
    ASSERT_EQ(infos.size(), c.infos.size());
    for (std::size_t i = 0; i < infos.size(); ++i) {
      if (c.infos[i] != "elapsed") {
        EXPECT_EQ(infos[i], c.infos[i]);
        continue;
      }
      auto numbers = ElapsedNumbers(infos[i]);
      ASSERT_TRUE(numbers.has_value()) << infos[i];
      // Both counts come from one measurement, so they match whatever the time was.
      EXPECT_EQ(numbers->first, numbers->second);
    }
    ASSERT_EQ(errors.size(), c.errors.size());
    for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_THAT(errors[i], StartsWith(c.errors[i]));
  }
}

// The language table does hold id 1, so a null for 1 also shows that the look-up does not fall
// back on that table.
TEST_F(TableTest, TheTestMapIsNeverBuilt) {
  WriteLanguageTable(Row(IntField(1, 1)));
  XlsxData data;
  for (int id : {0, 1, -1, 100}) EXPECT_EQ(data.GetMyTestTableById(id), nullptr);
}

// The file changes between the two sets: the second must read "uno" while the first still answers
// "one" from its own map.
TEST_F(TableTest, EachSetLoadsItsOwnCopy) {
  WriteLanguageTable(Row(IntField(1, 1) + BytesField(4, "one")));
  XlsxData first;
  ASSERT_NE(first.GetTazmerelTableById(1), nullptr);
  WriteLanguageTable(Row(IntField(1, 1) + BytesField(4, "uno")));
  XlsxData second;
  EXPECT_EQ(second.GetTazmerelTableById(1)->english(), "uno");
  EXPECT_EQ(first.GetTazmerelTableById(1)->english(), "one");
  // A name is a resource path, never the bytes themselves.
  auto byName = XlsxData::Deserialize<pb::t_QuarnwellLanguage_List>("Data/t_QuarnwellLanguage");
  ASSERT_TRUE(byName.has_value());
  EXPECT_EQ(byName->items(0).english(), "uno");
}

// TableMgr reads bare names from the working folder.
class TableMgrTest : public TableTest {
 protected:
  fs::path oldCwd;
  void SetUp() override {
    // The base creates root, which must exist before it can become the working folder.
    TableTest::SetUp();
    oldCwd = fs::current_path();
    fs::current_path(root);
  }
  void TearDown() override {
    // Leaves the folder before the base deletes it.
    fs::current_path(oldCwd);
    TableTest::TearDown();
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(root / name, std::ios::binary) << bytes;
  }
};

TEST_F(TableMgrTest, ListsLoadOnFirstReadAndStayCached) {
  WriteFile("t_BookShelf", Row(IntField(1, 3) + BytesField(3, "shelf") + BytesField(4, "[1,2]")));
  WriteFile("t_Localization", Row(IntField(1, 1) + BytesField(2, "k") + BytesField(3, "text")));
  WriteFile("t_QuarnwellLanguage", Row(IntField(1, 15) + BytesField(4, "Level {0}")));
  WriteFile("t_BookDetails", Row(IntField(1, 2) + BytesField(2, "Book") + IntField(11, 30)));
  pb::TableMgr mgr;
  ASSERT_NE(mgr.BookShelf(), nullptr);
  ASSERT_EQ(mgr.BookShelf()->size(), 1);
  EXPECT_EQ(mgr.BookShelf()->Get(0).booklistname(), "shelf");
  EXPECT_EQ(mgr.Localization()->Get(0).text(), "text");
  EXPECT_EQ(mgr.QuarnwellLanguage()->Get(0).english(), "Level {0}");
  EXPECT_EQ(mgr.BookDetails()->Get(0).chaptercount(), 30);
  const auto* shelf = mgr.BookShelf();
  fs::remove(root / "t_BookShelf");
  // With the file gone a new read would throw, so the same pointer shows that the slot answered.
  EXPECT_EQ(mgr.BookShelf(), shelf);
  std::vector<std::string> infos = logs.Infos();
  // One timing line for each of the four tables, however often its getter ran; a second load would
  // add a fifth.
  EXPECT_EQ(std::count_if(infos.begin(), infos.end(), [](const std::string& l) { return ElapsedNumbers(l).has_value(); }),
            4);
}

TEST_F(TableMgrTest, UnreadableAndUndecodableFilesAreNotCached) {
  pb::TableMgr mgr;
  EXPECT_THROW(mgr.BookShelf(), std::runtime_error);
  // Promises five bytes for field 1 and ends there, so the file can be read but not decoded. The
  // slot stays empty, and the good file written next is picked up by the same registry.
  WriteFile("t_BookShelf", std::string("\x0A\x05", 2));
  EXPECT_EQ(mgr.BookShelf(), nullptr);
  EXPECT_THAT(logs.Errors(), ElementsAre(StartsWith("反序列化异常")));
  WriteFile("t_BookShelf", Row(IntField(1, 1)));
  ASSERT_NE(mgr.BookShelf(), nullptr);
  EXPECT_EQ(mgr.BookShelf()->size(), 1);
}

TEST_F(TableMgrTest, OnlyBareNamesAreRead) {
  fs::create_directories(root / "sub");
  // This file exists, so its path is refused for its form and not for want of a file; a failed
  // read would throw runtime_error instead.
  WriteFile("sub/t_BookShelf", Row(IntField(1, 1)));
  for (const char* name : {"sub/t_BookShelf", "sub\\t_BookShelf", "../t_BookShelf", "..", "/etc/passwd", ""}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(pb::TableMgr::Deserialize<pb::t_BookShelf_List>(name), std::invalid_argument);
  }
  WriteFile("t_BookShelf", Row(IntField(1, 1)));
  EXPECT_TRUE(pb::TableMgr::Deserialize<pb::t_BookShelf_List>("t_BookShelf").has_value());
}

TEST(BookDetailsArraysTest, DerivedArraysParseOnceAndCache) {
  LogCapture logs;
  pb::t_BookDetails row;
  // In a raw string the backslashes are real characters, so the row holds them before the quotes
  // and twice inside "two".
  row.set_chapterdiscription(R"([\"one\",\"t\\wo\"])");
  row.set_chapterdivision("[3, -4, 5]");
  pb::BookDetailsArrays arrays(row);
  ASSERT_TRUE(arrays.ChapterDiscriptionArray().has_value());
  EXPECT_THAT(*arrays.ChapterDiscriptionArray(), ElementsAre("one", "two"));
  // The first read drops the backslashes in the row itself, not just in the parsed array.
  EXPECT_EQ(row.chapterdiscription(), R"(["one","two"])");
  ASSERT_TRUE(arrays.ChapterDivisionArray().has_value());
  EXPECT_THAT(*arrays.ChapterDivisionArray(), ElementsAre(3, -4, 5));
  row.set_chapterdiscription(R"(["changed"])");
  // The array was cached by the first read, so a later change to the row does not reach it.
  EXPECT_THAT(*arrays.ChapterDiscriptionArray(), ElementsAre("one", "two"));

  pb::t_BookDetails broken;
  broken.set_chapterdivision("[1,");
  pb::BookDetailsArrays bad(broken);
  EXPECT_FALSE(bad.ChapterDivisionArray().has_value());
  broken.set_chapterdivision("[1]");
  EXPECT_FALSE(bad.ChapterDivisionArray().has_value());  // the failure is cached too
  EXPECT_FALSE(logs.Errors().empty());
}

}  // namespace
