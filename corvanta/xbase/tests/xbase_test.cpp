// The xBase reader: fields of tables written by Debian's python3-dbf, seeks through several index
// levels, names matched without case, and damaged files that end a walk instead of running it on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "corvanta/xbase/indexed_table.h"
#include "testing/child_process.h"
#include "testing/scratch_folder.h"
#include "testing/xbase_files.h"

namespace corvanta::xbase {
namespace {

using quorvant::testing::CdxKey;
using quorvant::testing::ChildProcess;
using quorvant::testing::ScratchFolder;
using quorvant::testing::WriteCdx;
using quorvant::testing::WriteDbf;
using quorvant::testing::WriteDbfWithPython;

constexpr uint32_t kKeyLength = 15;

// Item codes of several lengths, so that keys share leading bytes and end in blanks.
std::string ItemCode(uint32_t i) {
  return std::to_string(1000 + i * 7 % 3001) + (i % 3 == 0 ? "" : std::to_string(i % 97));
}

std::string Output(const std::string& program, const std::vector<std::string>& arguments) {
  ChildProcess child(program, arguments);
  child.CloseInput();
  std::string out;
  while (std::optional<std::string> line = child.ReadLine()) {
    out += *line + '\n';
  }
  EXPECT_EQ(child.Wait(), 0) << program;
  return out;
}

class XbaseTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (folder_.Path() / name).string(); }

  // PLUS.dbf and PLUS.cdx over count item codes (record i + 1 holds ItemCode(i)).
  quorvant::testing::CdxShape WriteItems(uint32_t count) {
    WriteDbf(Path("PLUS.dbf"), {{"PLUCODE", 'C', kKeyLength}, {"PRICE", 'N', 10}}, count,
             [](uint32_t i, std::vector<std::string>& values) {
               values = {ItemCode(i), std::to_string(i) + ".25"};
             });
    std::vector<CdxKey> keys;
    for (uint32_t i = 0; i < count; ++i) {
      keys.push_back({ItemCode(i), i + 1});
    }
    return WriteCdx(Path("PLUS.cdx"), "TAGCODE", "PLUCODE", kKeyLength, keys);
  }

  ScratchFolder folder_;
};

TEST_F(XbaseTest, DebianReadersReadTheTestWritersFiles) {
  WriteItems(3000);
  std::string records = Output(
      "/usr/bin/python3", {"-c",
                           "import dbfread, sys\n"
                           "for r in dbfread.DBF(sys.argv[1]): print(r['PLUCODE'], r['PRICE'])",
                           Path("PLUS.dbf")});
  std::string expected_records;
  for (uint32_t i = 0; i < 3000; ++i) {
    expected_records += ItemCode(i) + " " + std::to_string(i) + ".25\n";
  }
  EXPECT_EQ(records, expected_records);

  std::vector<std::pair<std::string, uint32_t>> sorted;
  for (uint32_t i = 0; i < 3000; ++i) {
    sorted.emplace_back(ItemCode(i), i + 1);
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string expected_keys;
  for (const auto& [key, record] : sorted) {
    expected_keys += key + " " + std::to_string(record) + "\n";
  }
  EXPECT_EQ(Output("/usr/bin/index_dump", {"--type", "char", Path("PLUS.cdx"), "TAGCODE"}),
            expected_keys);
}

TEST_F(XbaseTest, SeeksFindTheFirstKeyThatBeginsWithTheTextThroughEveryLevel) {
  quorvant::testing::CdxShape shape = WriteItems(3000);
  ASSERT_GE(shape.levels, 3u);
  std::optional<IndexedTable> table = IndexedTable::Open(Path("PLUS"));
  ASSERT_TRUE(table);
  std::vector<std::string> codes;
  for (uint32_t i = 0; i < 3000; ++i) {
    codes.push_back(ItemCode(i));
  }
  for (std::string prefix : {"", "1", "1000", "2345", "29", "3999", "4000", "9", "10008"}) {
    std::vector<std::string> expected;
    std::vector<std::string> sorted = codes;
    std::stable_sort(sorted.begin(), sorted.end());
    for (const std::string& code : sorted) {
      if (code.starts_with(prefix)) {
        expected.push_back(code);
      }
    }
    std::vector<std::string> found;
    table->ForEachMatch("tagcode", prefix, [&](std::string_view key, const DbfRecord* record) {
      const DbfField* code = table->Table().Field("plucode");
      EXPECT_EQ(record != nullptr ? record->Text(code) : "(none)", key) << prefix;
      found.emplace_back(key.substr(0, key.find_last_not_of(' ') + 1));
      return true;
    });
    EXPECT_EQ(found, expected) << '"' << prefix << '"';
  }
}

TEST_F(XbaseTest, FieldsOfPythonTablesReadAsTextAndNumbers) {
  const std::string spec =
      "PLUCODE C(15); DESCR C(40); PRICE N(10,2); VAT N(2,0); FLT F(10,3); QTY I; DBL B; CUR Y";
  const std::vector<std::string> row = {"123",   "1/2 KG", "-12.5", "7",
                                        "2.125", "-3",     "1.25",  "3.5"};
  struct Expected {
    const char* field;
    double number;
    int64_t integer;
  };
  const std::vector<Expected> numbers = {{"PRICE", -12.5, -12}, {"vat", 7, 7},    {"FLT", 2.125, 2},
                                         {"QTY", -3, -3},       {"DBL", 1.25, 1}, {"CUR", 3.5, 3},
                                         {"DESCR", 1, 1},       {"MISSING", 0, 0}};
  WriteDbfWithPython(Path("vfp"), "vfp", spec, {row, row}, {1});
  std::optional<DbfTable> table = DbfTable::Open(OpenReadOnlyFile(Path("vfp.dbf")));
  ASSERT_TRUE(table);
  ASSERT_EQ(table->RecordCount(), 2u);
  std::optional<DbfRecord> record = table->Record(1);
  ASSERT_TRUE(record);
  EXPECT_FALSE(record->Deleted());
  EXPECT_TRUE(table->Record(2)->Deleted());
  EXPECT_FALSE(table->Record(0));
  EXPECT_FALSE(table->Record(3));
  EXPECT_EQ(record->Text(table->Field("descr")), "1/2 KG" + std::string(34, ' '));
  EXPECT_EQ(record->Text(table->Field("PLUCODE")), "123" + std::string(12, ' '));
  EXPECT_EQ(record->Text(table->Field("NONE")), "");
  for (const Expected& expected : numbers) {
    const DbfField* field = table->Field(expected.field);
    EXPECT_DOUBLE_EQ(record->Number(field), expected.number) << expected.field;
    EXPECT_EQ(record->Integer(field), expected.integer) << expected.field;
  }

  WriteDbfWithPython(Path("db3"), "db3", "CODE C(5); BONUS N(10,0)", {{"42", "1234567"}});
  table = DbfTable::Open(OpenReadOnlyFile(Path("db3.dbf")));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Record(1)->Integer(table->Field("BONUS")), 1234567);
}

TEST_F(XbaseTest, CharacterFieldsLongerThan255BytesLeaveTheFieldsAfterThemInPlace) {
  // python3-dbf keeps a Clipper table's 300-byte field as the length 44 and the decimal count 1.
  WriteDbfWithPython(Path("clp"), "clp", "PLUCODE C(15); NOTE C(300); PRICE N(10,2); VAT N(2,0)",
                     {{"123", "LONG", "2.5", "13"}});
  std::optional<DbfTable> table = DbfTable::Open(OpenReadOnlyFile(Path("clp.dbf")));
  ASSERT_TRUE(table);
  std::optional<DbfRecord> record = table->Record(1);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Text(table->Field("NOTE")), "LONG" + std::string(296, ' '));
  EXPECT_DOUBLE_EQ(record->Number(table->Field("PRICE")), 2.5);
  EXPECT_EQ(record->Integer(table->Field("VAT")), 13);

  // Descriptors that the record has no room for. Record: mark, CODE C(5), NOTE C(10), QTY N(4).
  struct Case {
    const char* name;
    size_t descriptor;
    size_t byte;
    uint8_t value;
    std::vector<std::string> fields;
  };
  const std::vector<Case> cases = {
      {.name = "StrayDecimalCountOfACharacterField",
       .descriptor = 0,
       .byte = 17,
       .value = 1,
       .fields = {"12345", "NOTE      ", "  42"}},
      {.name = "LengthPastTheRecord",
       .descriptor = 1,
       .byte = 16,
       .value = 200,
       .fields = {"12345", "", ""}},
  };
  for (const Case& c : cases) {
    WriteDbf(Path("odd.dbf"), {{"CODE", 'C', 5}, {"NOTE", 'C', 10}, {"QTY", 'N', 4}}, 1,
             [](uint32_t, std::vector<std::string>& values) {
               values = {"12345", "NOTE", "42"};
             });
    {
      std::fstream file(Path("odd.dbf"), std::ios::binary | std::ios::in | std::ios::out);
      file.seekp(static_cast<std::streamoff>(32 + 32 * c.descriptor + c.byte));
      file.put(static_cast<char>(c.value));
    }
    table = DbfTable::Open(OpenReadOnlyFile(Path("odd.dbf")));
    ASSERT_TRUE(table) << c.name;
    std::vector<std::string> fields;
    for (const char* name : {"CODE", "NOTE", "QTY"}) {
      fields.emplace_back(table->Record(1)->Text(table->Field(name)));
    }
    EXPECT_EQ(fields, c.fields) << c.name;
  }
}

TEST_F(XbaseTest, TablesAndIndexesAreFoundWithoutCaseAndOnlyAsRegularFiles) {
  WriteItems(10);
  std::rename(Path("PLUS.dbf").c_str(), Path("PLUS.DBF").c_str());
  std::rename(Path("PLUS.cdx").c_str(), Path("plus.Cdx").c_str());
  EXPECT_TRUE(IndexedTable::Open(Path("PLUS")));
  EXPECT_TRUE(IndexedTable::Open(Path("Plus")));
  EXPECT_FALSE(IndexedTable::Open(Path("CLIENTS")));

  std::rename(Path("plus.Cdx").c_str(), Path("gone").c_str());
  EXPECT_FALSE(IndexedTable::Open(Path("PLUS")));
  // A pipe in the table's place is refused at once, not waited on.
  ASSERT_EQ(mkfifo(Path("plus.cdx").c_str(), 0600), 0);
  EXPECT_FALSE(IndexedTable::Open(Path("PLUS")));
}

// Damaged indexes: the walk ends, nothing is read outside the file, no record outside the table.
TEST_F(XbaseTest, DamagedIndexesEndTheWalk) {
  WriteItems(3000);
  std::string good;
  {
    std::ifstream in(Path("PLUS.cdx"), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  auto root_of_tag = [&] {
    uint32_t root = 0;
    for (int i = 3; i >= 0; --i) {
      root = root << 8 | static_cast<uint8_t>(good[1536 + i]);
    }
    return root;
  };
  auto put32 = [](std::string& file, size_t at, uint32_t value, bool big) {
    for (size_t i = 0; i < 4; ++i) {
      file[at + i] = static_cast<char>(value >> (big ? 8 * (3 - i) : 8 * i));
    }
  };
  auto count = [&](const std::string& damaged, std::string_view tag = "TAGCODE") {
    std::ofstream(Path("PLUS.cdx"), std::ios::binary | std::ios::trunc) << damaged;
    std::optional<IndexedTable> table = IndexedTable::Open(Path("PLUS"));
    size_t visits = 0;
    if (table) {
      table->ForEachMatch(tag, "", [&](std::string_view, const DbfRecord* record) {
        visits += record != nullptr ? 1 : 0;
        return true;
      });
    }
    return visits;
  };
  EXPECT_EQ(count(good), 3000u);
  EXPECT_EQ(count(good, "OTHER"), 0u);
  EXPECT_EQ(count(good.substr(0, 100)), 0u);
  // The first leaf links back to itself: its keys come round again until the walk has read as
  // many pages as the file holds, and then it ends.
  const uint32_t first_leaf = 2560;
  std::string cycle = good;
  put32(cycle, first_leaf + 8, first_leaf, false);
  EXPECT_LE(count(cycle), good.size() / 512 * 100);
  // The root's first child is the root itself.
  std::string loop = good;
  uint32_t root = root_of_tag();
  put32(loop, root + 12 + kKeyLength + 4, root, true);
  EXPECT_EQ(count(loop), 0u);
  // The tag's root lies outside the file.
  std::string outside = good;
  put32(outside, 1536, 0x7FFFFFF0, false);
  EXPECT_EQ(count(outside), 0u);
  // A key whose record number lies past the table's records leads to no record.
  std::string past = good;
  size_t entry_bytes = static_cast<uint8_t>(good[first_leaf + 23]);
  size_t record_bits = static_cast<uint8_t>(good[first_leaf + 20]);
  for (size_t bit = 0; bit < record_bits; ++bit) {
    past[first_leaf + 24 + bit / 8] =
        static_cast<char>(past[first_leaf + 24 + bit / 8] | 1 << bit % 8);
  }
  ASSERT_GE(entry_bytes * 8, record_bits);
  EXPECT_EQ(count(past), 2999u);
}

}  // namespace
}  // namespace corvanta::xbase
